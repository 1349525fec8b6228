#pragma once

#include "devhost/ImportOverride.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testing
{
// An empty throwaway folder. File names are relative to its "Quorvex" sub-folder, where the module keeps its files.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();

    const std::wstring& Path() const { return m_path; }
    std::wstring PathOf(const std::wstring& name) const { return m_path + L"\\Quorvex\\" + name; }

    // Nothing for a missing file.
    std::optional<std::string> Read(const std::wstring& name) const;
    void Write(const std::wstring& name, std::string_view bytes) const;
    std::vector<std::wstring> List() const;

    // While the result lives, that binary takes this folder for the program data.
    [[nodiscard]] DevHost::ImportOverride UseAsProgramData(HMODULE module = GetModuleHandleW(nullptr)) const;

private:
    std::wstring m_path;
};

// The bytes of a text in UTF-16LE.
inline std::string Utf16(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t)};
}
} // namespace Testing
