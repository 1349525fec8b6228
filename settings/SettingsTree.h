#pragma once

#include "datasystem/nodes/DataSystem.h"
#include "foundation/product/ProductIdentity.h"
#include "settings/Categories.h"

// The settings tree, with every fixed node as a member. It is used through `DataSystem::IDataSystem`.
class CVelmarMapperDataSystem final : public DataSystem::CDataSystem
{
public:
    CVelmarMapperDataSystem(StorageSystem::IStore& storage, DataSystem::EDataSystemFlags flags,
                            DataSystem::IReleaseHandler* handler);
    ~CVelmarMapperDataSystem() override;

private:
    Settings::Category<Settings::CControlStore> m_control{GetControlModel(), this};
    Settings::Category<Settings::CFeedbackStore> m_feedback{GetFeedbackModel(), this};
    Settings::Category<Settings::CSessionsStore> m_sessions{GetSessionsModel(), this};
    Settings::Category<Settings::CProfilesStore> m_profiles{GetProfilesModel(), this};
    Settings::Category<Settings::CShortcutsStore> m_shortcuts{GetShortcutsModel(), this};
};

using SettingsTreeRef = StorageSystem::NodeRef<CVelmarMapperDataSystem>;

// Any thread may call these. They throw only when memory runs out, and hand out nothing on failure.

// Opens the tree in the storage of the resolved description. Missing keys and values are created with their defaults.
ErrorCode CreateVelmarMapperDataSystem(SettingsTreeRef& tree, DataSystem::EDataSystemFlags flags,
                                       const ProductIdentity& description);

// Opens or creates just the root key of the tree.
ErrorCode OpenVelmarMapperStorage(DataSystem::EDataSystemFlags flags,
                                  StorageSystem::NodeRef<StorageSystem::IStore>& store,
                                  const ProductIdentity& description);

// The name of the root key. It depends on these flags alone, not on what the environment makes of them for the tree.
const wchar_t* GetVelmarMapperStoragePath(DataSystem::EDataSystemFlags flags);
