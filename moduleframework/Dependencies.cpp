#include "moduleframework/Dependencies.h"

#include "foundation/Flags.h"
#include "foundation/diagnostics/Report.h"

namespace Daemon
{
namespace
{
using GuidText = FixedText<Common::GUID::kTextSize>;

GuidText TextOf(const Common::GUID& guid)
{
    GuidText text;
    if (Failed(Common::GUID::ToString(guid, text.text, Common::GUID::kTextSize)))
        return {L"[unkwnon class ID]"};
    return text;
}

bool IsOptional(const DependencyRecord& record)
{
    return HasAny(record.flags, DependencyFlags::Optional);
}
} // namespace

ErrorCode DependencyEnumTarget::RegisterDependency(const Common::GUID* classId, const Common::GUID* interfaceId,
                                                   InterfaceSlot* out, DependencyFlags flags)
{
    try
    {
        m_records.push_back({*classId, nullptr, out ? *interfaceId : Common::GUID{}, out, flags});
        return ErrorCode::NoError;
    }
    catch (const std::exception& exception)
    {
        return ReportException("DependencyEnumTarget::RegisterDependency", exception);
    }
}

ErrorCode CDependencies::Init(std::vector<DependencyRecord> declared, IModuleHost* host)
{
    if (const ErrorCode code = LoadDependencies(std::move(declared), host); Failed(code))
        return code;
    if (const ErrorCode code = InitModules(); Failed(code))
        return code;
    return BindInterfaces();
}

void CDependencies::Uninit()
{
    for (; !m_records.empty(); m_records.pop_back())
    {
        const DependencyRecord& record = m_records.back();
        if (record.out)
            *record.out = nullptr;
        record.module->Uninit(&m_owner);
    }
}

ErrorCode CDependencies::Start()
{
    for (std::size_t index = 0; index < m_records.size(); ++index)
    {
        if (const ErrorCode code = m_records[index].module->Start(&m_owner); Failed(code))
        {
            StopFirst(index);
            return code;
        }
    }
    return ErrorCode::NoError;
}

ErrorCode CDependencies::LoadDependencies(std::vector<DependencyRecord> declared, IModuleHost* host)
{
    for (DependencyRecord& record : declared)
    {
        record.module = host ? host->FindModule(&record.classId) : nullptr;
        if (record.module)
            continue;
        if (!IsOptional(record))
            return ReportError("Daemon::AModule::LoadDependencies", ErrorCode::NotFound,
                               L"Module %s requires dependent module %s, which was not found in the daemon. "
                               L"Update your daemon module list accordingly.",
                               m_owner.GetName(), TextOf(record.classId).c_str());
        Log(LogLevel::Info, kLogChannel, L"Optional dependency %s not found for module %s",
            TextOf(record.classId).c_str(), m_owner.GetName());
    }
    std::erase_if(declared, [](const DependencyRecord& record) { return !record.module; });
    m_records = std::move(declared);
    return ErrorCode::NoError;
}

ErrorCode CDependencies::InitModules()
{
    for (auto record = m_records.begin(); record != m_records.end();)
    {
        const ErrorCode code = record->module->Init(&m_owner);
        if (Failed(code) && !IsOptional(*record))
        {
            m_records.erase(record, m_records.end());
            Uninit();
            return code;
        }
        record = Failed(code) ? m_records.erase(record) : record + 1;
    }
    return ErrorCode::NoError;
}

ErrorCode CDependencies::BindInterfaces()
{
    // A copy, since a failure empties the list before it is reported.
    for (const DependencyRecord record : m_records)
    {
        if (!record.out)
            continue;
        void* found = record.module->GetInterface(record.interfaceId);
        *record.out = found;
        if (found)
            continue;
        if (!IsOptional(record))
        {
            Uninit();
            return ReportError("Daemon::AModule::InitDependencies", ErrorCode::NotFound,
                               L"Module %s requires interface %s, which was not found in daemon module %s.",
                               m_owner.GetName(), TextOf(record.interfaceId).c_str(), record.module->GetName());
        }
        Log(LogLevel::Info, kLogChannel, L"Optional interface %s not found in daemon module %s for module %s.",
            TextOf(record.interfaceId).c_str(), record.module->GetName(), m_owner.GetName());
    }
    return ErrorCode::NoError;
}

void CDependencies::StopFirst(std::size_t count)
{
    while (count > 0)
        m_records[--count].module->Stop(&m_owner);
}
} // namespace Daemon
