/*
 * Defines the nodes of the settings tree as data: a GUID, a name, and either flags or a default
 * with its bounds. Each entry is a macro call that expands through `MODEL` into an accessor
 * function with a static model inside. Categories.h hands these pointers to the nodes while it
 * builds the tree, and MasterState.cpp takes GUIDs from them to look nodes up. The nested
 * namespaces let a name such as `Radar` or `bState` appear again with another GUID. The macros are
 * undefined at the end, so they do not reach the files that include this one.
 */
#pragma once

#include "datasystem/models/StoreModel.h"
#include "datasystem/models/ValueModel.h"

#include <windows.h>

// The models of the settings tree. Each entry defines `Get<name>Model()`, which builds its model on first use.
//
// The other processes of the product use the same keys and values, so the GUIDs, types, defaults and bounds cannot
// change here alone. A value that appears in several categories is listed once; Categories.h gives the shape.

namespace SchemaDetail
{
using enum DataSystem::EStoreModelFlags;
// The `using enum` above keeps bare names such as `Readable` out of the global namespace.
// Categories without a flag set of their own take this constant, among them all those that lie
// inside another category of Categories.h.
inline constexpr auto kInherit = Inherit;
// For Control, Profiles and Shortcuts.
inline constexpr auto kWatched = Readable | Writable | AutoUpdate;
// For Sessions. Built from `kWatched`, so a flag added there arrives here as well.
inline constexpr auto kWatchedVolatile = kWatched | Volatile;
// For Feedback. It has `KeepKeyOpen` where the watched sets have `AutoUpdate`, and is written out
// in full because it must not take that flag over from `kWatched`.
inline constexpr auto kPolledVolatile = Readable | Writable | KeepKeyOpen | Volatile;

inline constexpr std::byte kZeroBytes[8] = {};
// The size is taken from the array, 8 bytes here, so a change of its length changes the default of
// `BarData` and `CursorData` alike.
inline constexpr DataSystem::Blob kDefaultBlob{kZeroBytes, sizeof kZeroBytes};
} // namespace SchemaDetail

// The entry's name is used twice: it forms the function's name, and `L"" #name` joins into the
// wide text given to the model. `NUMBER(nMinChannels, ..., UINT, 3, 0, 32)` thus becomes
// `GetnMinChannelsModel()`, whose static is built from the GUID, `L"nMinChannels"`, 3, 0 and 32.
// Renaming an entry therefore also changes the text that the model receives. The function is
// `inline`, so all files linked into one library share a single model, and its address can stand
// for it.
#define MODEL(name, guid, Class, ...)                                                                                  \
    inline DataSystem::Class* Get##name##Model()                                                                       \
    {                                                                                                                  \
        static constexpr Common::GUID kGuid = guid##_guid;                                                             \
        static DataSystem::Class model(kGuid, L"" #name, __VA_ARGS__);                                                 \
        return &model;                                                                                                 \
    }
// The prefix is put before the first token only, so an entry passes the name of one constant. A
// new mix of flags needs a new constant in `SchemaDetail` and cannot be spelled out in the entry.
#define CATEGORY(name, guid, flags) MODEL(name, guid, CStoreModel, SchemaDetail::flags)
// The default comes before the bounds: `float, 15, 2.5f, 45` starts at 15 and runs from 2.5 to 45.
// Swapped arguments still compile, since all three have the same type.
#define NUMBER(name, guid, Type, initial, min, max) MODEL(name, guid, CValueModel<Type>, initial, min, max)
// Goes through `NUMBER` with `false` and `true` as the bounds, so that both values lie within
// them.
#define BOOL_VALUE(name, guid, initial) NUMBER(name, guid, bool, initial, false, true)
// Texts and blobs have a default but no bounds.
#define TEXT_VALUE(name, guid) MODEL(name, guid, CValueModel<DataSystem::WideString>, L"")
#define BLOB_VALUE(name, guid) MODEL(name, guid, CValueModel<DataSystem::Blob>, SchemaDetail::kDefaultBlob)

// clang-format off
CATEGORY(VelmarMapper,                        "{703F89B6-57E8-4B2D-A4C1-F56E236D64FA}", kInherit)

CATEGORY(Control,                             "{7D0091A2-087C-48CF-B466-036F41F8A63A}", kWatched)
TEXT_VALUE(szConfiguratorId,                  "{B64D909F-B35B-4F8A-91C5-C279B036D08B}")
BOOL_VALUE(bVelmarMapperOn,                   "{391C9330-2421-4890-B349-C67CF988C0CE}", true)
NUMBER(nMinChannels,                          "{4290BC24-C691-4F8B-A6DF-8E941A073D73}", UINT, 3, 0, 32)
NUMBER(MasterState,                           "{CF245DA0-82D5-432B-862E-2793F1B31A39}", UINT, 0, 0, 2)

CATEGORY(Analysis,                            "{4353B2F0-482D-11E5-BEEC-50E549C4ED27}", kInherit)

// It has the GUID of its parent.
CATEGORY(Global,                              "{4353B2F0-482D-11E5-BEEC-50E549C4ED27}", kInherit)
NUMBER(fReference_dB,                         "{7D2CCB7A-4821-11E5-BEEC-50E549C4ED27}", float, 94, 0, 120)
NUMBER(fStaticMax_dB,                         "{7D2CCB7B-4821-11E5-BEEC-50E549C4ED27}", float, 104, 0, 120)
NUMBER(fDynamicRange_dB,                      "{7D2CCB7C-4821-11E5-BEEC-50E549C4ED27}", float, 60, 0, 120)
NUMBER(uIgnoredChanMask,                      "{7D2CCB7D-4821-11E5-BEEC-50E549C4ED27}", UINT, 0, 0, UINT32_MAX)
NUMBER(uLowFreq_Hz,                           "{AF924300-6771-11E5-811A-50E549C4ED27}", ULONG, 0, 0, 24000)
NUMBER(uHighFreq_Hz,                          "{AF924301-6771-11E5-811A-50E549C4ED27}", ULONG, 24000, 0, 24000)

CATEGORY(Spatial,                             "{4353B2F1-482D-11E5-BEEC-50E549C4ED27}", kInherit)
NUMBER(fAcousticSmoothTime_s,                 "{7D2CCB7F-4821-11E5-BEEC-50E549C4ED27}", float, 0.4f, 0, 1)
NUMBER(fVisualSmoothTime_s,                   "{7D2CCB80-4821-11E5-BEEC-50E549C4ED27}", float, 0.15f, 0, 1)

CATEGORY(AdaptiveScaling,                     "{4353B2F2-482D-11E5-BEEC-50E549C4ED27}", kInherit)
NUMBER(uDynRangeMode,                         "{7D2CCB81-4821-11E5-BEEC-50E549C4ED27}", UINT, 1, 0, 1)
NUMBER(fAdaptiveMaxdBRange,                   "{7D2CCB82-4821-11E5-BEEC-50E549C4ED27}", float, 40, 21, 120)
NUMBER(fAdaptiveMaxdBOffset,                  "{7D2CCB83-4821-11E5-BEEC-50E549C4ED27}", float, 10, -64, 64)
NUMBER(fMaxPowAttackTime_s,                   "{7D2CCB84-4821-11E5-BEEC-50E549C4ED27}", float, 0.05f, 0, 3)
NUMBER(fMaxPowReleaseTime_s,                  "{7D2CCB85-4821-11E5-BEEC-50E549C4ED27}", float, 0.5f, 0, 3)

CATEGORY(Radar,                               "{4353B2F3-482D-11E5-BEEC-50E549C4ED27}", kInherit)
NUMBER(nBarCountID,                           "{7D2CCB86-4821-11E5-BEEC-50E549C4ED27}", UINT, 3, 0, 5)
NUMBER(fPeakAscSmoothTime_s,                  "{7D2CCB87-4821-11E5-BEEC-50E549C4ED27}", float, 0.08f, 0, 5)
NUMBER(fPeakDesSmoothTime_s,                  "{7D2CCB88-4821-11E5-BEEC-50E549C4ED27}", float, 0.5f, 0, 5)
NUMBER(uLevelScaling,                         "{AF924302-6771-11E5-811A-50E549C4ED27}", UINT, 2, 0, 2)

CATEGORY(Cursor,                              "{4353B2F4-482D-11E5-BEEC-50E549C4ED27}", kInherit)
NUMBER(fAperture_deg,                         "{7D2CCB89-4821-11E5-BEEC-50E549C4ED27}", float, 15, 2.5f, 45)
NUMBER(fAscSmoothTime_s,                      "{7D2CCB8A-4821-11E5-BEEC-50E549C4ED27}", float, 0.08f, 0, 5)
NUMBER(fDesSmoothTime_s,                      "{7D2CCB8B-4821-11E5-BEEC-50E549C4ED27}", float, 1, 0, 5)

CATEGORY(Filtering,                           "{A4811C4F-225A-42F4-A90D-298C7DCBEF5D}", kInherit)
NUMBER(uEnhancerID,                           "{E11031A0-4A73-11E5-99F9-50E549C4ED27}", UINT, 0, 0, 3)
BOOL_VALUE(bEnhancerAudioFilteringState,      "{E11031A1-4A73-11E5-99F9-50E549C4ED27}", false)
BOOL_VALUE(bEnhancerAudioFilteringStartTimer, "{E11031A2-4A73-11E5-99F9-50E549C4ED27}", false)
NUMBER(fEnhancerAudioFilteringDuration_s,     "{E11031A3-4A73-11E5-99F9-50E549C4ED27}", float, 10, 0, 30)
NUMBER(fBoostGain_dB,                         "{52FB7790-5089-11E5-9FF1-50E549C4ED27}", float, 0, -24, 24)
NUMBER(fCutGain_dB,                           "{52FB7791-5089-11E5-9FF1-50E549C4ED27}", float, 0, -24, 24)

CATEGORY(Enhancer,                            "{9476BB36-6AAE-4D4E-8400-FE3D1779EF6C}", kInherit)

CATEGORY(Graphics,                            "{26CFA918-6513-4828-A53D-7BA35D9C2F72}", kInherit)
NUMBER(uDataTimeout_ms,                       "{6F815DE0-797D-11E5-BE28-50E549C4ED27}", ULONG, 2000, 0, 60000)

CATEGORY(Feedback,                            "{752EDE94-01E3-4298-9FA5-4A4F89A738E0}", kPolledVolatile)
namespace Feedback
{
// `Filtering`, `Analysis`, `Radar` and `Cursor` are also defined outside this namespace, with
// other GUIDs. These are separate models for what is reported back, and a change to one of them
// leaves its namesake below Control as it was. The three `UINT64` values of a feedback session
// have the whole range of the type as their bounds, so the bounds exclude nothing.
CATEGORY(Filtering,                           "{734B78AC-8B9E-44AC-BFCD-D393CAEB26B4}", kInherit)
NUMBER(fEnhancerTimeRatio,                    "{F6AC9C0C-3222-439F-AAD7-8E3D3C78E799}", float, 0, 0, 1)

CATEGORY(FeedbackSession,                     "{421E1B29-D5D1-4E92-BB9C-4A7EB309A1D0}", kInherit)
NUMBER(uSessionID,                            "{6EA5AB60-A5A8-11E5-8866-50E549C4ED27}", UINT64, 0, 0, UINT64_MAX)
NUMBER(uTimeStamp,                            "{6EA5AB61-A5A8-11E5-8866-50E549C4ED27}", UINT64, 0, 0, UINT64_MAX)
NUMBER(uChangeTimeStamp,                      "{6EA5AB62-A5A8-11E5-8866-50E549C4ED27}", UINT64, 0, 0, UINT64_MAX)

CATEGORY(Analysis,                            "{A9CB99FA-5991-4205-991F-170048953D20}", kInherit)

CATEGORY(Radar,                               "{1142A260-4D88-11E5-99F9-50E549C4ED27}", kInherit)
NUMBER(nBars,                                 "{65221EF1-2C89-427F-BEF8-2DA4242189FA}", UINT, 8, 0, 24)
BLOB_VALUE(BarData,                           "{0CA8E8B0-4D8A-11E5-99F9-50E549C4ED27}")

CATEGORY(Cursor,                              "{1142A261-4D88-11E5-99F9-50E549C4ED27}", kInherit)
NUMBER(nCursors,                              "{30F6E642-E8C7-4045-A436-3C8A5D522BEE}", UINT, 1, 0, 1)
BLOB_VALUE(CursorData,                        "{0CA8E8B1-4D8A-11E5-99F9-50E549C4ED27}")
} // namespace Feedback

// The flags stand only here, at the top of the branch; the session entries below say `kInherit`.
// They differ from those of Profiles by `Volatile` alone.
CATEGORY(Sessions,                            "{98F8124E-9DF3-4E50-AC45-B0D05C527EAA}", kWatchedVolatile)
namespace Sessions
{
// The collection in `CSessionsStore` gets this one model for all its items. The GUID thus names
// the kind of entry and not a particular session.
CATEGORY(Session,                             "{2135B7D1-E6A3-40BF-928A-92365ED31540}", kInherit)
NUMBER(uID,                                   "{18BDB850-A40F-11E5-8866-50E549C4ED27}", UINT64, 0, 0, UINT64_MAX)
TEXT_VALUE(szName,                            "{18BDB851-A40F-11E5-8866-50E549C4ED27}")
NUMBER(uTime,                                 "{18BDB852-A40F-11E5-8866-50E549C4ED27}", UINT64, 0, 0, UINT64_MAX)
} // namespace Sessions

// Has the same flags as Control and Shortcuts, so a change to `kWatched` reaches all three
// branches, and Sessions too.
CATEGORY(Profiles,                            "{3F2BF6E8-A7FC-11E5-8367-F07959607BB1}", kWatched)
namespace Profiles
{
// One model for all the profiles, as with the sessions. Its `bState` is a different model from the
// one in Shortcuts, although both start as true; the namespace keeps the two accessors apart.
CATEGORY(Profile,                             "{5026F826-A7FC-11E5-8367-F07959607BB1}", kInherit)
TEXT_VALUE(szFriendlyName,                    "{5B6749F1-B86D-11E5-A837-0800200C9A66}")
BOOL_VALUE(bState,                            "{5B6749F2-B86D-11E5-A837-0800200C9A66}", true)
TEXT_VALUE(szFullPathExeName,                 "{5B677100-B86D-11E5-A837-0800200C9A66}")
} // namespace Profiles

// The defaults of the key combinations can be read byte by byte. 0x43A0A2 gives 0xA2 for left
// Control, 0xA0 for left Shift and 0x43 for the letter C. The others use S, A, G, H, B, T and Y in
// the same place, so no two defaults collide; a new one needs a letter that is still free.
// `VelmarMapperState` starts at 0, which packs no key at all.
CATEGORY(Shortcuts,                           "{422EACD8-46B8-4A40-A51B-DE92C32AB7E5}", kWatched)
namespace Shortcuts
{
// Differs from the GUID of Control's `szConfiguratorId` in a single digit, 909C against 909F. They
// are two values, so neither GUID may be copied over the other.
TEXT_VALUE(szConfiguratorId,                  "{B64D909C-B35B-4F8A-91C5-C279B036D08B}")
BOOL_VALUE(bState,                            "{FA829D9F-4A4B-419E-B59F-7BEE21B8F73A}", true)
// A shortcut packs three virtual-key codes, lowest byte first: left Control, left Shift and a letter.
NUMBER(Cursor2DDisplayState,                  "{0E4D382A-D011-429F-8054-B1CDAB61E24A}", UINT, 0x43A0A2, 0, UINT32_MAX)
NUMBER(RadarDisplayState,                     "{46F2EAA5-356B-4ACD-ACA2-D5D656C89743}", UINT, 0x53A0A2, 0, UINT32_MAX)
NUMBER(EnhancerDisplayState,                  "{92EC1238-353B-47FD-8B21-EDE506BA3120}", UINT, 0x41A0A2, 0, UINT32_MAX)
NUMBER(Pointer3DDisplayState,                 "{5EB4CA53-B35F-44D9-9EED-AC921105D82D}", UINT, 0x47A0A2, 0, UINT32_MAX)
NUMBER(EnhancerSwitch,                        "{E0BE5817-37AD-4A03-9A1F-BD838B376BBE}", UINT, 0x48A0A2, 0, UINT32_MAX)
NUMBER(EnhancerAudioFilteringStartTimer,      "{4E706A1B-B2E5-451E-98BC-24167A13844E}", UINT, 0x42A0A2, 0, UINT32_MAX)
NUMBER(NextSkin,                              "{6DA3AA05-CA81-11E5-83BD-F07959607BB1}", UINT, 0x54A0A2, 0, UINT32_MAX)
NUMBER(PrevSkin,                              "{227F0ED6-BB35-4797-BC42-2F09F8D5FDB1}", UINT, 0x59A0A2, 0, UINT32_MAX)
NUMBER(VelmarMapperState,                     "{13EC3FBD-7477-4059-8419-3EAB403153F4}", UINT, 0, 0, UINT32_MAX)
} // namespace Shortcuts
// clang-format on

#undef MODEL
#undef CATEGORY
#undef NUMBER
#undef BOOL_VALUE
#undef TEXT_VALUE
#undef BLOB_VALUE
