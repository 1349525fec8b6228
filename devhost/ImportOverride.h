#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <utility>

// Replaces a Windows function, for all threads, in the import table of the running program or of a loaded DLL. The
// replacement gets the function it replaced, then the arguments:
//
//     const auto failing = OVERRIDE_IMPORT(MoveFileExW, [&](auto real, auto... args) { return real(args...); });
//
// One line of source can have one override alive at a time, and no thread may be inside it when it ends.
#define OVERRIDE_IMPORT(function, ...) OVERRIDE_IMPORT_IN(GetModuleHandleW(nullptr), function, __VA_ARGS__)
#define OVERRIDE_IMPORT_IN(module, function, ...)                                                                      \
    DevHost::MakeImportOverride(module, #function, static_cast<decltype(&(function))>(nullptr), __VA_ARGS__)

namespace DevHost
{
class CImportPatch
{
public:
    CImportPatch(const CImportPatch&) = delete;
    CImportPatch& operator=(const CImportPatch&) = delete;
    virtual ~CImportPatch() = default;

protected:
    // Throws when the module does not import that function.
    CImportPatch(HMODULE module, const char* name);

    void Apply(void* replacement);
    // Does nothing when the module has been unloaded meanwhile.
    void Undo(void* replacement);
    void* Original() const { return m_original; }

private:
    void** m_entry;
    void* m_original;
};

// The import is restored when this goes.
using ImportOverride = std::unique_ptr<CImportPatch>;

template <class Replacement, class Result, class... Args>
class CImportOverride final : public CImportPatch
{
public:
    CImportOverride(HMODULE module, const char* name, Replacement replacement)
        : CImportPatch(module, name), m_replacement(std::move(replacement))
    {
        if (s_active)
            throw std::logic_error("this import override is already in use");
        s_active = this;
        Apply(reinterpret_cast<void*>(&Call));
    }

    ~CImportOverride() override
    {
        Undo(reinterpret_cast<void*>(&Call));
        s_active = nullptr;
    }

private:
    static Result Call(Args... args)
    {
        return s_active->m_replacement(reinterpret_cast<Result (*)(Args...)>(s_active->Original()), args...);
    }

    static inline CImportOverride* s_active = nullptr;
    Replacement m_replacement;
};

template <class Replacement, class Result, class... Args>
[[nodiscard]] ImportOverride MakeImportOverride(HMODULE module, const char* name, Result (*)(Args...),
                                                Replacement replacement)
{
    return std::make_unique<CImportOverride<Replacement, Result, Args...>>(module, name, std::move(replacement));
}
} // namespace DevHost
