/*
 * Ties the settings categories to the models of Schema.h, with a struct for each category and a
 * member for each child. A member receives its model, which carries the GUID and, for a value, the
 * default and bounds, and `this` as the parent it hangs from. Four aliases say how a child is
 * held: as a value, a nested category, an array of fixed size or a collection whose type states no
 * size. `CControlStore`, `CFeedbackStore`, `CSessionsStore`, `CProfilesStore` and
 * `CShortcutsStore` are children of no struct here; the others hang below them.
 */
#pragma once

#include "datasystem/indexers/ItemArrayIndexer.h"
#include "datasystem/indexers/ItemIndexer.h"
#include "datasystem/indexers/ItemVectorIndexer.h"
#include "datasystem/nodes/DataStore.h"
#include "datasystem/nodes/DataValue.h"
#include "settings/Schema.h"

// The shape of the settings tree. Each category lists its children, in the order in which they are built, initialised
// and enumerated.
namespace Settings
{
using DataSystem::Blob;
using DataSystem::CDataStore;
using DataSystem::CDataValue;
using DataSystem::WideString;

// `T` has to agree with the entry in Schema.h, where `UINT`, `ULONG` and `UINT64` stand for
// `unsigned int`, `unsigned long` and `unsigned long long`. On Windows the first two have the same
// size but are still different types.
template <class T>
using Value = DataSystem::CItemIndexer<CDataValue<T>>;
template <class Store>
using Category = DataSystem::CItemIndexer<Store>;
// `Item` may be a store, as for `Enhancer`, or a bare value, as for `BarData`. One model is given
// for all the entries, so its GUID does not tell them apart.
template <class Item, std::size_t Count>
using Array = DataSystem::CItemArrayIndexer<Item, Count>;
template <class Item>
using Collection = DataSystem::CItemVectorIndexer<Item>;

// The inherited constructors finish the `CDataStore` base before these member initialisers run. A
// child may therefore take `this` as its parent, but its later siblings do not exist yet at that
// moment.
struct CGlobalStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<float> fReference_dB{GetfReference_dBModel(), this};
    Value<float> fStaticMax_dB{GetfStaticMax_dBModel(), this};
    Value<float> fDynamicRange_dB{GetfDynamicRange_dBModel(), this};
    Value<unsigned int> uIgnoredChanMask{GetuIgnoredChanMaskModel(), this};
    // `CEnhancerStore` uses this model and the next one too, so their defaults and bounds change
    // in both places at once. The defaults, 0 and 24000, span all that the bounds allow.
    Value<unsigned long> uLowFreq_Hz{GetuLowFreq_HzModel(), this};
    Value<unsigned long> uHighFreq_Hz{GetuHighFreq_HzModel(), this};
};

struct CSpatialStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<float> fAcousticSmoothTime_s{GetfAcousticSmoothTime_sModel(), this};
    Value<float> fVisualSmoothTime_s{GetfVisualSmoothTime_sModel(), this};
};

struct CAdaptiveScalingStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned int> uDynRangeMode{GetuDynRangeModeModel(), this};
    // Its lower bound is 21, whereas `fDynamicRange_dB` may go down to 0.
    Value<float> fAdaptiveMaxdBRange{GetfAdaptiveMaxdBRangeModel(), this};
    Value<float> fAdaptiveMaxdBOffset{GetfAdaptiveMaxdBOffsetModel(), this};
    Value<float> fMaxPowAttackTime_s{GetfMaxPowAttackTime_sModel(), this};
    Value<float> fMaxPowReleaseTime_s{GetfMaxPowReleaseTime_sModel(), this};
};

struct CRadarStore final : CDataStore
{
    using CDataStore::CDataStore;
    // Runs from 0 to 5, so it cannot hold a count such as `CFeedbackRadarStore::nBars`, which goes
    // up to 24.
    Value<unsigned int> nBarCountID{GetnBarCountIDModel(), this};
    Value<float> fPeakAscSmoothTime_s{GetfPeakAscSmoothTime_sModel(), this};
    Value<float> fPeakDesSmoothTime_s{GetfPeakDesSmoothTime_sModel(), this};
    // Shares its model, with the default 2, with `CCursorStore::uLevelScaling`.
    Value<unsigned int> uLevelScaling{GetuLevelScalingModel(), this};
};

struct CCursorStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<float> fAperture_deg{GetfAperture_degModel(), this};
    Value<float> fAscSmoothTime_s{GetfAscSmoothTime_sModel(), this};
    Value<float> fDesSmoothTime_s{GetfDesSmoothTime_sModel(), this};
    Value<unsigned int> uLevelScaling{GetuLevelScalingModel(), this};
};

struct CAnalysisStore final : CDataStore
{
    using CDataStore::CDataStore;
    // Its model has the same GUID as the `Analysis` category around it, so the GUID alone does not
    // say which of the two is meant; the level in the tree does.
    Category<CGlobalStore> Global{GetGlobalModel(), this};
    Category<CSpatialStore> Spatial{GetSpatialModel(), this};
    Category<CAdaptiveScalingStore> AdaptiveScaling{GetAdaptiveScalingModel(), this};
    Category<CRadarStore> Radar{GetRadarModel(), this};
    Category<CCursorStore> Cursor{GetCursorModel(), this};
};

// No model belongs to this store alone: the gains are also in `CFilteringStore`, and the
// frequencies in `CGlobalStore`.
struct CEnhancerStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<float> fBoostGain_dB{GetfBoostGain_dBModel(), this};
    Value<float> fCutGain_dB{GetfCutGain_dBModel(), this};
    Value<unsigned long> uLowFreq_Hz{GetuLowFreq_HzModel(), this};
    Value<unsigned long> uHighFreq_Hz{GetuHighFreq_HzModel(), this};
};

struct CFilteringStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned int> uEnhancerID{GetuEnhancerIDModel(), this};
    Value<bool> bEnhancerAudioFilteringState{GetbEnhancerAudioFilteringStateModel(), this};
    Value<bool> bEnhancerAudioFilteringStartTimer{GetbEnhancerAudioFilteringStartTimerModel(), this};
    Value<float> fEnhancerAudioFilteringDuration_s{GetfEnhancerAudioFilteringDuration_sModel(), this};
    Value<float> fBoostGain_dB{GetfBoostGain_dBModel(), this};
    Value<float> fCutGain_dB{GetfCutGain_dBModel(), this};
    // `uEnhancerID` has the bounds 0 and 3, which is one value for each of the four entries. A
    // change of the size has to go with a change of that bound.
    Array<CEnhancerStore, 4> Enhancer{GetEnhancerModel(), this};
};

struct CGraphicsStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned long> uDataTimeout_ms{GetuDataTimeout_msModel(), this};
};

struct CControlStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<WideString> szConfiguratorId{GetszConfiguratorIdModel(), this};
    Value<bool> bVelmarMapperOn{GetbVelmarMapperOnModel(), this};
    Value<unsigned int> nMinChannels{GetnMinChannelsModel(), this};
    // `ResetMasterStateOnce` looks for this value directly below Control. Moved into a nested
    // category, it would no longer be found there.
    Value<unsigned int> MasterState{GetMasterStateModel(), this};
    Category<CAnalysisStore> Analysis{GetAnalysisModel(), this};
    Category<CFilteringStore> Filtering{GetFilteringModel(), this};
    Category<CGraphicsStore> Graphics{GetGraphicsModel(), this};
};

struct CFeedbackFilteringStore final : CDataStore
{
    using CDataStore::CDataStore;
    // The qualifier matters in the feedback stores. `GetRadarModel`, `GetCursorModel`,
    // `GetAnalysisModel` and `GetFilteringModel` also exist without it and return the same type,
    // so a forgotten `Feedback::` compiles and gives the node the GUID of the category below
    // Control.
    Value<float> fEnhancerTimeRatio{Feedback::GetfEnhancerTimeRatioModel(), this};
};

struct CFeedbackRadarStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned int> nBars{Feedback::GetnBarsModel(), this};
    // The size equals the upper bound of `nBars`. The array has 24 entries even while `nBars` has
    // its default of 8, so the two limits have to grow together.
    Array<CDataValue<Blob>, 24> BarData{Feedback::GetBarDataModel(), this};
};

struct CFeedbackCursorStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned int> nCursors{Feedback::GetnCursorsModel(), this};
    // Paired with `nCursors` in the same way, with 1 as the limit of both.
    Array<CDataValue<Blob>, 1> CursorData{Feedback::GetCursorDataModel(), this};
};

struct CFeedbackAnalysisStore final : CDataStore
{
    using CDataStore::CDataStore;
    Category<CFeedbackRadarStore> Radar{Feedback::GetRadarModel(), this};
    Category<CFeedbackCursorStore> Cursor{Feedback::GetCursorModel(), this};
};

struct CFeedbackSessionStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned long long> uSessionID{Feedback::GetuSessionIDModel(), this};
    Value<unsigned long long> uTimeStamp{Feedback::GetuTimeStampModel(), this};
    Value<unsigned long long> uChangeTimeStamp{Feedback::GetuChangeTimeStampModel(), this};
    Category<CFeedbackAnalysisStore> Analysis{Feedback::GetAnalysisModel(), this};
};

struct CFeedbackStore final : CDataStore
{
    using CDataStore::CDataStore;
    Category<CFeedbackFilteringStore> Filtering{Feedback::GetFilteringModel(), this};
    Collection<CFeedbackSessionStore> FeedbackSession{Feedback::GetFeedbackSessionModel(), this};
};

struct CSessionStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<unsigned long long> uID{Sessions::GetuIDModel(), this};
    Value<WideString> szName{Sessions::GetszNameModel(), this};
    Value<unsigned long long> uTime{Sessions::GetuTimeModel(), this};
};

struct CSessionsStore final : CDataStore
{
    using CDataStore::CDataStore;
    Collection<CSessionStore> Session{Sessions::GetSessionModel(), this};
};

struct CProfileStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<WideString> szFriendlyName{Profiles::GetszFriendlyNameModel(), this};
    Value<bool> bState{Profiles::GetbStateModel(), this};
    Value<WideString> szFullPathExeName{Profiles::GetszFullPathExeNameModel(), this};
};

struct CProfilesStore final : CDataStore
{
    using CDataStore::CDataStore;
    Collection<CProfileStore> Profile{Profiles::GetProfileModel(), this};
};

// The `unsigned int` members hold key combinations and not states, whatever their names say:
// `RadarDisplayState` starts as 0x53A0A2. `bState` is the only switch among them.
struct CShortcutsStore final : CDataStore
{
    using CDataStore::CDataStore;
    Value<WideString> szConfiguratorId{Shortcuts::GetszConfiguratorIdModel(), this};
    Value<bool> bState{Shortcuts::GetbStateModel(), this};
    Value<unsigned int> Cursor2DDisplayState{Shortcuts::GetCursor2DDisplayStateModel(), this};
    Value<unsigned int> RadarDisplayState{Shortcuts::GetRadarDisplayStateModel(), this};
    Value<unsigned int> EnhancerDisplayState{Shortcuts::GetEnhancerDisplayStateModel(), this};
    Value<unsigned int> Pointer3DDisplayState{Shortcuts::GetPointer3DDisplayStateModel(), this};
    Value<unsigned int> EnhancerSwitch{Shortcuts::GetEnhancerSwitchModel(), this};
    Value<unsigned int> EnhancerAudioFilteringStartTimer{Shortcuts::GetEnhancerAudioFilteringStartTimerModel(), this};
    Value<unsigned int> NextSkin{Shortcuts::GetNextSkinModel(), this};
    Value<unsigned int> PrevSkin{Shortcuts::GetPrevSkinModel(), this};
    Value<unsigned int> VelmarMapperState{Shortcuts::GetVelmarMapperStateModel(), this};
};
} // namespace Settings
