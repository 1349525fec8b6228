#pragma once

#include "tests/support/DebugOutput.h"
#include "tests/support/ProductInfoLibrary.h"
#include "tests/support/RedirectedHive.h"

#include <gmock/gmock.h>

namespace Testing
{
// As the other processes of the product spell them.
inline const std::wstring kSettingsKey = L"Software\\Quorvex\\QuorvexV3";
inline const std::wstring kRootKey = kSettingsKey + L"\\{703F89B6-57E8-4B2D-A4C1-F56E236D64FA}";
inline const std::wstring kControlKey = kRootKey + L"\\{7D0091A2-087C-48CF-B466-036F41F8A63A}";
inline const std::wstring kMasterState = L"{CF245DA0-82D5-432B-862E-2793F1B31A39}";

// An empty machine with the product information at hand.
class CSettingsFixture : public testing::Test
{
protected:
    CRedirectedHive m_machine{HKEY_LOCAL_MACHINE};
    CDebugOutput m_output;
    DevHost::ImportOverride m_productInfo = UseProductInfoLibrary();
};
} // namespace Testing
