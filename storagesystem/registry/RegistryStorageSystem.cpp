#include "storagesystem/registry/RegistryStorageSystem.h"

#include "foundation/diagnostics/Report.h"
#include "storagesystem/registry/RegistryProperties.h"
#include "storagesystem/registry/RegistryStore.h"

namespace StorageSystem::Registry
{
namespace
{
class CRegistryStorageSystem final : public ARegistryStore<IStorageSystem>
{
public:
    explicit CRegistryStorageSystem(const StorageSystemParams& params) : ARegistryStore(nullptr), m_properties(params)
    {
        RegisterInterface<IStorageSystem>(this);
    }

    IStorageSystem& GetStorageSystem() override { return *this; }
    const wchar_t* GetName() const override { return L"/"; }
    IProperties& GetProperties() override { return m_properties; }
    bool TryAddRef() override { return AddRefUnlessReleased(); }

    ErrorCode Open(HKEY root, const wchar_t* path, AccessMask mask, IFinalReleaseHandler* handler)
    {
        if (const ErrorCode code = OpenKey(root, path, mask); Failed(code))
            return code;
        if (const ErrorCode code = m_properties.SetPath(root, path); Failed(code))
            return code;
        m_handler = handler;
        return ErrorCode::NoError;
    }

private:
    // Not left to the destructor: until the handler returns, another thread may still call `TryAddRef`.
    void Destroy() override
    {
        Close();
        if (m_handler)
            m_handler->OnFinalRelease(*this);
        delete this;
    }

    CProperties m_properties;
    IFinalReleaseHandler* m_handler = nullptr;
};
} // namespace

ErrorCode OpenStorageSystem(const StorageSystemParams& params, NodeRef<IStorageSystem>& system, AccessMask mask,
                            IFinalReleaseHandler* handler, bool applySecurity)
{
    constexpr const char* kFunction = "StorageSystem::Registry::OpenStorageSystem";
    if (applySecurity)
        return ReportError(kFunction, ErrorCode::NotImplemented);

    StorageSystemParams effective = params;
    if (HasAny(mask, AccessMask::FloatsAsStrings))
    {
        effective.flags |= StorageFlags::FloatsAsStrings;
        Log(LogLevel::Info, kLogChannel, L"Note: floating-point values will be stored as strings in the registry");
    }

    auto root = MakeNode<CRegistryStorageSystem>(effective);
    if (!root)
        return ReportError(kFunction, ErrorCode::OutOfMemory);
    if (const ErrorCode code = root->Open(params.root, params.path, mask, handler); Failed(code))
        return code;
    system = std::move(root);
    return ErrorCode::NoError;
}
} // namespace StorageSystem::Registry
