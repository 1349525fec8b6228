#pragma once

#include "moduleframework/HostInterfaces.h"

#include <atomic>
#include <vector>

namespace Daemon
{
// Receives the interface of a dependency. Atomic, since requests may read it while the host uninitialises the module.
using InterfaceSlot = std::atomic<void*>;

enum class DependencyFlags : std::uint32_t
{
    Required = 0,
    Optional = 0x1,
};

struct DependencyRecord
{
    Common::GUID classId;
    IModule* module;
    Common::GUID interfaceId;
    InterfaceSlot* out;
    DependencyFlags flags;
};

// Collects what a module declares.
class DependencyEnumTarget
{
public:
    // Without `out`, no interface is asked for.
    ErrorCode RegisterDependency(const Common::GUID* classId, const Common::GUID* interfaceId, InterfaceSlot* out,
                                 DependencyFlags flags);

    std::vector<DependencyRecord> TakeRecords() { return std::move(m_records); }

private:
    std::vector<DependencyRecord> m_records;
};

// Drives the modules that `owner` depends on: up in the order of declaration, down in reverse.
// An operation that fails has undone what it did.
class CDependencies
{
public:
    explicit CDependencies(IModule& owner) : m_owner(owner) {}

    // Finds the declared modules, initialises them and fills the interface slots.
    ErrorCode Init(std::vector<DependencyRecord> declared, IModuleHost* host);
    void Uninit();
    ErrorCode Start();
    void Stop() { StopFirst(m_records.size()); }

private:
    ErrorCode LoadDependencies(std::vector<DependencyRecord> declared, IModuleHost* host);
    ErrorCode InitModules();
    ErrorCode BindInterfaces();
    void StopFirst(std::size_t count);

    IModule& m_owner;
    std::vector<DependencyRecord> m_records;
};
} // namespace Daemon
