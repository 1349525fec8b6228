#include "tests/datasystem/TreeFixture.h"

#include "storagesystem/ProductStorageSystem.h"

namespace Testing
{
std::wstring StoredName(const IModel& model)
{
    return FixedText<64>::Format(L"{%08X-0000-0000-0000-000000000000}", model.GetGuid()->Data1).c_str();
}

std::wstring StoredName(const IModel& model, std::uint64_t index)
{
    return StoredName(model) + L", " + std::to_wstring(index);
}

std::wstring KeyOf(const IModel& section)
{
    return L"Software\\Orbelan\\Quorvex\\Tree\\" + StoredName(section);
}

std::wstring EntryKey(const IModel& section, std::uint64_t index)
{
    return KeyOf(section) + L"\\" + StoredName(g_entry, index);
}

std::vector<std::wstring> CRecordingMonitor::Take()
{
    const CScopedLock lock(m_lock);
    return std::exchange(m_events, {});
}

void CRecordingMonitor::Record(const wchar_t* kind, IDataItem& item)
{
    std::wstring event = kind;
    {
        const CScopedLock lock(item.GetDataSystem().GetLock());
        event += item.GetPath();
    }
    if (action)
        action(item);
    {
        const CScopedLock lock(m_lock);
        m_events.push_back(event);
    }
    called.Raise();
}

ErrorCode CTreeFixture::TryOpen(EDataSystemFlags flags)
{
    using StorageSystem::AccessMask;
    Close();
    StorageSystem::NodeRef<StorageSystem::IStore> storage;
    if (const ErrorCode code =
            ProductStorageSystem::OpenStore(ProductStorageSystem::StorageScope::Machine, L"Tree", storage, {},
                                            AccessMask::Read | AccessMask::Create, this, nullptr);
        Failed(code))
        return code;

    m_tree = StorageSystem::NodeRef<CTestTree>::Adopt(new CTestTree(g_root, flags, *storage, this));
    m_open = true;
    return m_tree->Initialize();
}

void CTreeFixture::Close()
{
    if (!std::exchange(m_open, false))
        return;
    m_tree.Reset();
    ASSERT_TRUE(m_storageClosed.Wait());
    EXPECT_EQ(m_treeReleases.exchange(0), 1);
    EXPECT_EQ(CEntryStore::alive, 0);
}

ItemRef CTreeFixture::Insert(const wchar_t* storePath, const wchar_t* modelName)
{
    ItemRef item;
    if (Failed(Store(storePath).InsertDefaultItem(modelName, item)))
        throw std::runtime_error("the insert failed");
    return item;
}

void CTreeFixture::PutEntry(const IModel& section, DWORD index)
{
    // The key of a volatile section takes only volatile keys.
    UniqueKey key;
    const DWORD options = &section == &g_polled && m_hive.HasKey(KeyOf(section)) ? REG_OPTION_VOLATILE : 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, EntryKey(section, index).c_str(), 0, nullptr, options, KEY_WRITE,
                              nullptr, key.Put(), nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key.Get(), StoredName(g_count).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index),
                   sizeof index);
}

void CTreeFixture::OnFinalRelease(IDataSystem& system)
{
    // The tree is still whole, and a reference that comes and goes does not end it again.
    ItemRef item;
    EXPECT_EQ(system.GetItem(L"Watched.count", item), kOk);
    if (m_onFinalRelease)
        m_onFinalRelease();
    ++m_treeReleases;
}
} // namespace Testing
