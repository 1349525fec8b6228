#pragma once

#include <cstdio>

namespace StorageSystem
{
// The name under which a failure is reported, for functions whose name holds template arguments.
class CFunctionName
{
public:
    template <class... Args>
    explicit CFunctionName(const char* format, Args... args)
    {
        std::snprintf(m_text, sizeof m_text, format, args...);
    }

    operator const char*() const { return m_text; }

private:
    char m_text[192];
};
} // namespace StorageSystem
