#include "moduleframework/Module.h"
#include "tests/support/DebugOutput.h"

#include <gmock/gmock.h>

using namespace Daemon;

namespace
{
constexpr Common::GUID kUnknownId = "{99999999-0000-0000-0000-000000000000}"_guid;

// What happened, in order: "A+" initialised, "A-" uninitialised, "A>" started, "A<" stopped.
std::string g_trace;

class CTracedModule final : public AModule
{
public:
    explicit CTracedModule(const wchar_t* name) : AModule(name, nullptr) {}

    void DependOn(wchar_t name, DependencyFlags flags = DependencyFlags::Required, InterfaceSlot* out = nullptr,
                  const Common::GUID& interfaceId = IModule::kInterfaceId)
    {
        m_declared.push_back({{name, 0, 0, {}}, nullptr, interfaceId, out, flags});
    }

    ErrorCode Initialize() override { return Trace('+'); }
    ErrorCode Uninitialize() override { return Trace('-'); }
    ErrorCode OnStart() override { return Trace('>'); }
    ErrorCode OnStop() override { return Trace('<'); }

    ErrorCode EnumDependencies(DependencyEnumTarget* target) override
    {
        for (const DependencyRecord& record : m_declared)
            target->RegisterDependency(&record.classId, &record.interfaceId, record.out, record.flags);
        return ErrorCode::NoError;
    }

    char failAt = 0;

private:
    ErrorCode Trace(char step)
    {
        g_trace += {static_cast<char>(*GetName()), step};
        return step == failAt ? ErrorCode::Timeout : ErrorCode::NoError;
    }

    std::vector<DependencyRecord> m_declared;
};

class Module : public testing::Test, public IModuleHost
{
protected:
    Module()
    {
        g_trace.clear();
        m_module.SetHost(this);
    }

    IModule* FindModule(const Common::GUID* classId) override
    {
        for (CTracedModule* module : {&m_a, &m_b, &m_c})
            if (classId->Data1 == *module->GetName())
                return module;
        return nullptr;
    }

    void OnModuleStateChanged() override { m_statesSeen.push_back(m_module.GetState()); }

    static std::string TakeTrace() { return std::exchange(g_trace, {}); }

    CTracedModule m_module{L"M"}, m_a{L"A"}, m_b{L"B"}, m_c{L"C"};
    std::vector<ModuleState> m_statesSeen;
    Testing::CDebugOutput m_output;
};

TEST_F(Module, OnlyTheFirstAndLastCallsDoWork)
{
    InterfaceSlot slot = nullptr;
    m_module.DependOn('A', DependencyFlags::Required, &slot);
    m_module.DependOn('B');
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(m_module.Init(nullptr), ErrorCode::NoError);
        EXPECT_EQ(m_module.Start(nullptr), ErrorCode::NoError);
    }
    m_module.Stop(nullptr);
    m_module.Uninit(nullptr);
    EXPECT_EQ(TakeTrace(), "A+B+M+A>B>M>");
    EXPECT_EQ(slot, static_cast<IModule*>(&m_a));

    m_module.Stop(nullptr);
    m_module.Uninit(nullptr);
    EXPECT_EQ(TakeTrace(), "M<B<A<M-B-A-");
    EXPECT_EQ(slot, nullptr);
    EXPECT_THAT(m_statesSeen, testing::ElementsAre(ModuleState::NotInitialized, ModuleState::Started,
                                                   ModuleState::Initialized, ModuleState::NotInitialized));

    // An unpaired Uninit is made up for by the next Init.
    m_module.Uninit(nullptr);
    EXPECT_EQ(m_module.Init(nullptr), ErrorCode::NoError);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Module, AFailureUndoesWhatCameBeforeItAndMayBeRetried)
{
    for (const wchar_t name : {L'A', L'B', L'C'})
        m_module.DependOn(name);
    const std::tuple<CTracedModule*, char, const char*> cases[] = {{&m_c, '+', "A+B+C+B-A-"},
                                                                   {&m_module, '+', "A+B+C+M+C-B-A-"},
                                                                   {&m_c, '>', "A>B>C>B<A<"},
                                                                   {&m_module, '>', "A>B>C>M>C<B<A<"}};
    for (const auto& [failing, step, trace] : cases)
    {
        if (step == '>')
            m_module.Init(nullptr);
        TakeTrace();
        failing->failAt = step;
        EXPECT_EQ(step == '+' ? m_module.Init(nullptr) : m_module.Start(nullptr), ErrorCode::Timeout);
        EXPECT_EQ(TakeTrace(), trace);
        failing->failAt = 0;
    }
    EXPECT_EQ(m_module.GetState(), ModuleState::Initialized);
}

TEST_F(Module, OptionalDependenciesMayBeMissingOrFail)
{
    const Testing::CScopedLogLevel level(LogLevel::Debug);
    InterfaceSlot slot = &slot;
    m_module.DependOn('X', DependencyFlags::Optional);
    m_module.DependOn('A', DependencyFlags::Optional);
    m_module.DependOn('B', DependencyFlags::Optional, &slot, kUnknownId);
    m_a.failAt = '+';

    EXPECT_EQ(m_module.Init(nullptr), ErrorCode::NoError);
    EXPECT_EQ(slot, nullptr);
    m_module.Uninit(nullptr);
    EXPECT_EQ(TakeTrace(), "A+B+M+M-B-");
    for (const wchar_t* text : {L"Optional dependency {00000058-0000-0000-0000-000000000000} not found for module M",
                                L"not found in daemon module B for module M.", L") from M (0x",
                                L") from unknown object (0x", L"moduleframework_tests: Init request on module B (0x"})
        EXPECT_TRUE(m_output.Contains(text)) << text;
}

TEST_F(Module, MissingRequiredModuleOrInterfaceFailsInit)
{
    InterfaceSlot first = nullptr, second = nullptr;
    m_module.DependOn('A', DependencyFlags::Required, &first);
    m_module.DependOn('B', DependencyFlags::Required, &second, kUnknownId);
    EXPECT_EQ(m_module.Init(nullptr), ErrorCode::NotFound);
    EXPECT_EQ(first, nullptr);

    m_module.DependOn('X');
    EXPECT_EQ(m_module.Init(nullptr), ErrorCode::NotFound);
    EXPECT_EQ(TakeTrace(), "A+B+B-A-");
    EXPECT_THAT(
        m_output.Take(),
        testing::ElementsAre(L"Error 14 in function Daemon::AModule::InitDependencies: Module M requires interface "
                             L"{99999999-0000-0000-0000-000000000000}, which was not found in daemon module B.",
                             L"Error 14 in function Daemon::AModule::LoadDependencies: Module M requires dependent "
                             L"module {00000058-0000-0000-0000-000000000000}, which was not found in the daemon. "
                             L"Update your daemon module list accordingly."));
}
} // namespace
