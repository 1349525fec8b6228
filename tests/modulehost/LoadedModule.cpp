#include "tests/modulehost/LoadedModule.h"

#include "tests/support/ProductInfoLibrary.h"

LoadedModule::LoadedModule()
{
    DevHost::CreateProductKeys();
    DevHost::AddSampleDevices(m_machine);
    Load();
}

LoadedModule::~LoadedModule()
{
    Unload();
    EXPECT_EQ(m_machine.references, 0);
}

void LoadedModule::Load()
{
    m_host.emplace(Testing::BuildFolder() / DevHost::kInstalledModule, m_server);
    m_output.emplace(Library());
    m_overrides.push_back(m_machine.Attach(Library()));
    m_overrides.push_back(m_folder.UseAsProgramData(Library()));
    m_overrides.push_back(DevHost::UseFreePort(Library(), m_port));
}

void LoadedModule::Unload()
{
    m_host.reset();
    m_output.reset();
    m_overrides.clear();
    EXPECT_EQ(GetModuleHandleW(L"ZentrelRPCModule.dll"), nullptr);
}

void LoadedModule::Start()
{
    ASSERT_EQ(m_host->StartModule(), ErrorCode::NoError);
    ASSERT_EQ(Ask(L"SaveLocalAppDataFolder", m_folder.Path()), m_folder.Path());
}
