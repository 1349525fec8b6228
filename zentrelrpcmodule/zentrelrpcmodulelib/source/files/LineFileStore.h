#pragma once

#include "foundation/win32/CriticalSection.h"
#include "zentrelrpcmodule/zentrelrpcmodulelib/source/files/TextFileStore.h"

#include <cstdint>

namespace ZentrelRPC
{
// Files of plain lines, in ISO 8859-1 with CR LF, in the product's sub-folder of a folder that the client names.
// A text matches every line that holds it anywhere.
class CLineFileStore final : public ATextFileStore
{
public:
    // Any local program or web page can have a line added, so a file holds at most this many bytes: a line that
    // does not fit makes the oldest lines go, until at most half of it is left.
    static constexpr std::uint64_t kFileLimit = 1 << 20;

    // Until this is called, the root of the current drive serves.
    void SetFolder(std::wstring folder);

    // A character above U+00FF is written as "?".
    void AddLine(const std::wstring& line, const std::wstring& fileName) override;
    bool Contains(const std::wstring& text, const std::wstring& fileName) override;
    // True when the file was rewritten, also without a match.
    bool RemoveLinesContaining(const std::wstring& text, const std::wstring& fileName) override;
    bool Exists(const std::wstring& fileName) override;

private:
    // Guards the folder and the files.
    CCriticalSection m_mutex;
    std::wstring m_folder;
};
} // namespace ZentrelRPC
