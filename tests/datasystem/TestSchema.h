#pragma once

#include "datasystem/indexers/ItemArrayIndexer.h"
#include "datasystem/indexers/ItemIndexer.h"
#include "datasystem/indexers/ItemVectorIndexer.h"
#include "datasystem/models/StoreModel.h"
#include "datasystem/nodes/DataSystem.h"
#include "datasystem/nodes/DataValue.h"

#include <atomic>

namespace Testing
{
using namespace DataSystem;

// "{00000007-0000-...}" for 7.
constexpr Common::GUID Id(std::uint32_t number)
{
    return {number, 0, 0, {}};
}

constexpr EStoreModelFlags kInherit = EStoreModelFlags::Inherit;

// clang-format off
inline CStoreModel g_root{Id(1), L"Root", kInherit};
inline CStoreModel g_watched{Id(2), L"Watched", EStoreModelFlags{0x7}};
inline CStoreModel g_polled{Id(3), L"Polled", EStoreModelFlags{0x1B}};
inline CStoreModel g_inner{Id(4), L"Inner", kInherit};
inline CStoreModel g_entry{Id(5), L"Entry", kInherit};
inline CValueModel<unsigned int> g_count{Id(10), L"count", 5, 2, 10};
inline CValueModel<unsigned long> g_length{Id(11), L"length", 7, 0, 100};
inline CValueModel<float> g_ratio{Id(12), L"ratio", 0.5f, -1, 1};
inline CValueModel<unsigned long long> g_stamp{Id(13), L"stamp", 1ULL << 40, 0, UINT64_MAX};
inline CValueModel<bool> g_on{Id(14), L"on", true, false, true};
inline CValueModel<WideString> g_text{Id(15), L"text", L"hello"};
inline CValueModel<Blob> g_data{Id(16), L"data", Blob{"abc", 3}};
inline CValueModel<unsigned int> g_tag{Id(17), L"tag", 1, 0, 9};
// clang-format on
inline CValueModel<unsigned int> g_slot{
    Id(18), L"slot",
    CValueModel<unsigned int>::Producer{[](std::uint64_t index) { return static_cast<unsigned>(index + 20); }}, 0, 99};

template <class T>
using ValueChild = CItemIndexer<CDataValue<T>>;

struct CInnerStore final : CDataStore
{
    using CDataStore::CDataStore;
    CItemArrayIndexer<CDataValue<unsigned int>, 2> slots{&g_slot, this};
};

// Counts its objects.
struct CEntryStore final : CDataStore
{
    CEntryStore(Model& model, IDataStore& parent) : CDataStore(model, parent) { ++alive; }
    ~CEntryStore() override { --alive; }

    static inline std::atomic<int> alive = 0;
    ValueChild<unsigned int> count{&g_count, this};
    CItemVectorIndexer<CDataValue<unsigned int>> tags{&g_tag, this};
};

struct CSectionStore final : CDataStore
{
    using CDataStore::CDataStore;
    CItemIndexer<CInnerStore> inner{&g_inner, this};
    ValueChild<unsigned int> count{&g_count, this};
    ValueChild<unsigned long> length{&g_length, this};
    ValueChild<float> ratio{&g_ratio, this};
    ValueChild<unsigned long long> stamp{&g_stamp, this};
    ValueChild<bool> on{&g_on, this};
    ValueChild<WideString> text{&g_text, this};
    ValueChild<Blob> data{&g_data, this};
    CItemVectorIndexer<CEntryStore> entries{&g_entry, this};
};

struct CTestTree final : CDataSystem
{
    using CDataSystem::CDataSystem;
    CItemIndexer<CSectionStore> watched{&g_watched, this};
    CItemIndexer<CSectionStore> polled{&g_polled, this};
};
} // namespace Testing
