#pragma once

#include "foundation/win32/CriticalSection.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/FileAccess.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/TextFileStore.h"

namespace ZentrelRPC
{
// Files of "key:value" lines, in UTF-16LE with LF and no byte-order mark, in the protected data folder.
class CKeyValueFileStore final : public ATextFileStore
{
public:
    // Sets the data folder up, and throws when there is none to be had.
    CKeyValueFileStore();

    // Does nothing when the line does not parse, or its key has a line already.
    void AddLine(const std::wstring& line, const std::wstring& fileName) override;
    // Whether the text is a key of the file.
    bool Contains(const std::wstring& text, const std::wstring& fileName) override;
    bool RemoveLinesContaining(const std::wstring&, const std::wstring&) override { return false; }
    // Replaces or adds the line of the key. On failure the file is as it was.
    bool SetEntry(const std::wstring& line, const std::wstring& fileName) override;
    std::wstring GetValue(const std::wstring& fileName, const std::wstring& key) override;
    bool Exists(const std::wstring& fileName) override;

private:
    // Callers hold the mutex. Nothing when the file is refused or cannot be read.
    std::optional<std::wstring> ReadWholeTextFile(const std::wstring& fileName, IfMissing ifMissing) const;

    std::wstring m_dataFolder;
    CCriticalSection m_mutex;
};
} // namespace ZentrelRPC
