#include "tests/support/DebugOutput.h"

#include <algorithm>
#include <cstring>

namespace Testing
{
CDebugOutput::CDebugOutput(HMODULE module)
    : m_wide(OVERRIDE_IMPORT_IN(module, OutputDebugStringW, [this](auto, const wchar_t* text) { Add(text); })),
      m_narrow(OVERRIDE_IMPORT_IN(module, OutputDebugStringA, [this](auto, const char* text) {
          Add(std::wstring(text, text + std::strlen(text)));
      }))
{
}

std::vector<std::wstring> CDebugOutput::Raw() const
{
    const CScopedLock lock(m_lock);
    return m_calls;
}

std::vector<std::wstring> CDebugOutput::Take()
{
    const CScopedLock lock(m_lock);
    std::vector<std::wstring> lines;
    for (std::size_t index = 0; index < m_calls.size(); ++index)
    {
        const std::wstring& call = m_calls[index];
        lines.push_back(call.ends_with(L'\n') ? call.substr(0, call.size() - 1) : call);
        const bool isReport = call.starts_with(L"Error ") && call.find(L" in function ") != std::wstring::npos;
        if (isReport && index + 1 < m_calls.size() && m_calls[index + 1] == call)
            ++index;
    }
    m_calls.clear();
    return lines;
}

bool CDebugOutput::Contains(std::wstring_view text) const
{
    const CScopedLock lock(m_lock);
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const std::wstring& call) { return call.find(text) != std::wstring::npos; });
}

void CDebugOutput::Add(std::wstring text)
{
    const CScopedLock lock(m_lock);
    m_calls.push_back(std::move(text));
}

LogLevel CScopedLogLevel::Exchange(LogLevel level)
{
    const CLogLock lock;
    return std::exchange(GetLogConfiguration().level, level);
}
} // namespace Testing
