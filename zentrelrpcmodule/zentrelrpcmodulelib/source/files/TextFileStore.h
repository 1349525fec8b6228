#pragma once

#include <string>

namespace ZentrelRPC
{
// Small text files in one folder. Nothing is cached, and any thread may call. `AddLine`, `Contains` and `GetValue`
// create the folder, and throw `std::filesystem::filesystem_error` when they cannot; other failures are silent.
class ATextFileStore
{
public:
    virtual ~ATextFileStore() = default;

    virtual void AddLine(const std::wstring& line, const std::wstring& fileName) = 0;
    virtual bool Contains(const std::wstring& text, const std::wstring& fileName) = 0;
    virtual bool RemoveLinesContaining(const std::wstring& text, const std::wstring& fileName) = 0;
    virtual bool SetEntry(const std::wstring& /*line*/, const std::wstring& /*fileName*/) { return false; }
    virtual std::wstring GetValue(const std::wstring& /*fileName*/, const std::wstring& /*key*/) { return {}; }
    virtual bool Exists(const std::wstring& fileName) = 0;
};
} // namespace ZentrelRPC
