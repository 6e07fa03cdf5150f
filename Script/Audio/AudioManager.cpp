/*
 * Runs a music source and an effect source of its own and scales the scene's other audio sources
 * by the same two volumes. A tracked source has a base volume stored under its handle and is set
 * to base x player volume. Sources enter the lists through a collection after a scene load, or
 * singly as the mixer announces them. A loaded scene is handled one frame later: sources are
 * collected first, then the cross-scene track is started, kept or faded out. Fades are coroutines
 * that look the music source up again after a wait, and isFading admits one switch at a time.
 */
#include "Script/Audio/AudioManager.h"

#include "Runtime/Audio/AudioMixer.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Host.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Math.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Core/Time.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// Packs the slot index into the high 32 bits and the generation into the low 32: index 3,
// generation 2 gives 0x0000000300000002. A handle with the same index but another generation
// therefore gets another key, and a base volume is not passed on to it.
std::uint64_t KeyOf(rt::HandleId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

std::uint64_t KeyOf(const rt::AudioSource& source) { return KeyOf(source.handleId()); }

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a non-ASCII object name can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Only the object's name is lowered, so the words passed in must be lower-case already. A word may
// stand anywhere in the name: "Level Music 2" matches "music".
bool NameHasAny(const rt::AudioSource& source, std::initializer_list<const char*> words) {
    const std::string name = Lower(source.object().name());
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

bool TaggedAny(const rt::AudioSource& source, const std::vector<std::string>& tags) {
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& t) { return source.object().CompareTag(t); });
}

void Scale(const std::vector<rt::Ref<rt::AudioSource>>& sources, const std::map<std::uint64_t, float>& bases,
           float volume) {
    for (const auto& ref : sources) {
        rt::AudioSource* s = ref.get();
        if (!s)
            continue;
        auto it = bases.find(KeyOf(*s));
        if (it != bases.end())
            s->SetVolume(it->second * volume);
    }
}

// A source scaled already (as it was made, or by an earlier collection) keeps its
// base volume: its volume now is base x volume, and scaling that would compound.
// Any other source's base is its volume as found.
float BaseVolume(const rt::AudioSource& source, const std::map<std::uint64_t, float>& known) {
    auto it = known.find(KeyOf(source));
    return it != known.end() ? it->second : source.volume();
}

// Sources gone since (blocks of an earlier event) leave the list and the map.
void Prune(std::vector<rt::Ref<rt::AudioSource>>& sources, std::map<std::uint64_t, float>& bases) {
    std::erase_if(sources, [&](const rt::Ref<rt::AudioSource>& ref) {
        if (ref)
            return false;
        // The source is gone, but the reference still carries its handle id, which is enough to
        // find the map entry.
        bases.erase(KeyOf(ref.id()));
        return true;
    });
}

template <class F> void ForEachLive(const std::vector<rt::Ref<rt::AudioSource>>& sources, F&& f) {
    for (const auto& ref : sources)
        if (rt::AudioSource* s = ref.get())
            f(*s);
}

// Every live source that is playing (or not, as `playing` says) is told to act.
void EachThatIs(bool playing, const std::vector<rt::Ref<rt::AudioSource>>& sources,
                void (rt::AudioSource::*act)()) {
    ForEachLive(sources, [&](rt::AudioSource& s) {
        if (s.isPlaying() == playing)
            (s.*act)();
    });
}

} // namespace

AudioManager& AudioManager::Instance() { return instance_.Instance("AudioManager"); }

// Claims the shared place for this object; the IsInstance checks below then keep a component that
// did not get it from listening, loading settings or making sources.
void AudioManager::WhenCreated() { instance_.Claim(*this); }

void AudioManager::WhenEnabled() {
    if (!IsInstance())
        return;
    sceneLoadedListener_.Connect(*this, [this](const std::string& n) {
        rt::Log::Info("AudioManager: 场景 " + n + " 加载完成");
        // The scene's name is handed to a routine because the handling has to wait a frame.
        StartRoutine(DelayedHandleSceneBGM(n));
    });
    newSourcesListener_ = rt::Host::Current().Module<rt::AudioMixer>().newSources().Connect(
        *this, [this](rt::AudioSource& s) { AdoptNewSource(s); });
}

// Undoes WhenEnabled. The host or its mixer may already be gone at this point, so both are looked
// for before the listener is removed; an id of 0 means that nothing is connected.
void AudioManager::WhenDisabled() {
    sceneLoadedListener_.Disconnect();
    if (newSourcesListener_ != 0 && rt::Host::Exists())
        if (auto* mixer = rt::Host::Current().FindModule<rt::AudioMixer>())
            mixer->newSources().Disconnect(newSourcesListener_);
    newSourcesListener_ = 0;
}

void AudioManager::OnStart() {
    if (!IsInstance())
        return;
    // The order matters: making the sources applies the volumes, so these must have been read from
    // the store first.
    LoadVolumeSettings();
    InitializeAudioSources();
    StartRoutine(DelayedStartBGM());
}

void AudioManager::LoadVolumeSettings() {
    auto& store = rt::SettingsStore::Instance();
    // With nothing stored, music starts at 0.2 and effects at 1.0; either way the values replace
    // the initial 1 of the members.
    bgmVolume = store.GetFloat(kBGMVolumeKey, 0.2f);
    sfxVolume = store.GetFloat(kSFXVolumeKey, 1.0f);
    rt::Log::Info("AudioManager: 加载音量设置 - BGM: {0:F2}, SFX: {1:F2}", bgmVolume, sfxVolume);
}

void AudioManager::SaveVolumeSettings() {
    auto& store = rt::SettingsStore::Instance();
    store.SetFloat(kBGMVolumeKey, bgmVolume);
    store.SetFloat(kSFXVolumeKey, sfxVolume);
    store.Save();
}

// Makes only the sources that are not set yet, so one assigned beforehand is kept. Both are
// created as children of this object, which is how AdoptNewSource tells them from a scene's
// sources, and neither plays until told to.
void AudioManager::InitializeAudioSources() {
    auto& scene = object().scene();
    if (!bgmSource) {
        auto& o = scene.CreateObject("BGM Source", &object());
        bgmSource = &o.AddConfigured<rt::AudioSource>([](rt::AudioSource& s) {
            s.loop = true;
            s.playOnCreation = false;
        });
    }
    if (!sfxSource) {
        auto& o = scene.CreateObject("SFX Source", &object());
        sfxSource = &o.AddConfigured<rt::AudioSource>([](rt::AudioSource& s) {
            s.loop = false;
            s.playOnCreation = false;
        });
    }
    ApplyVolumeSettings();
    rt::Log::Info("AudioManager: 音频源初始化完成");
}

// Each call clamps to 0..1 (1.3 becomes 1), reaches the sources at once and writes the store, so a
// caller has nothing left to apply or save.
void AudioManager::SetBGMVolume(float volume) {
    bgmVolume = rt::Clamp01(volume);
    ApplyVolumeSettings();
    SaveVolumeSettings();
}

void AudioManager::SetSFXVolume(float volume) {
    sfxVolume = rt::Clamp01(volume);
    ApplyVolumeSettings();
    SaveVolumeSettings();
}

// Pushes both volumes to the manager's own sources and, where the control flags allow, to the
// tracked scene sources. It may run during a fade: the fade's next step computes its volume from
// its own start or target and overwrites the one set here.
void AudioManager::ApplyVolumeSettings() {
    if (auto* s = bgmSource.get())
        s->SetVolume(bgmVolume);
    if (auto* s = sfxSource.get())
        s->SetVolume(sfxVolume);
    UpdateCurrentBGMVolume();
    if (controlSceneBGMVolume)
        ApplyVolumeToSceneBGM();
    if (controlSceneSFXVolume)
        ApplyVolumeToSceneSFX();
}

void AudioManager::UpdateCurrentBGMVolume() {
    auto* s = bgmSource.get();
    if (!s || !s->isPlaying())
        return;
    s->SetVolume(bgmVolume);
    rt::Log::Info("AudioManager: 更新当前BGM音量为 {0:F2}", bgmVolume);
}

void AudioManager::ApplyVolumeToSceneBGM() { Scale(sceneBGMSources, originalBGMVolumes, bgmVolume); }

void AudioManager::ApplyVolumeToSceneSFX() { Scale(sceneSFXSources, originalSFXVolumes, sfxVolume); }

// Goes from explicit to inferred: a tag, then a word in the name, then behaviour. The last test
// depends on the moment, since an untagged looping source counts as music only while it is
// playing.
bool AudioManager::IsBGMSource(const rt::AudioSource& source) const {
    if (TaggedAny(source, bgmTags))
        return true;
    if (NameHasAny(source, {"bgm", "music", "background"}))
        return true;
    return source.loop && source.isPlaying();
}

// Follows the same order as IsBGMSource, but its last test needs no playback: a source that does
// not loop counts as an effect, whatever its name.
bool AudioManager::IsSFXSource(const rt::AudioSource& source) const {
    if (TaggedAny(source, sfxTags))
        return true;
    if (NameHasAny(source, {"sfx", "sound", "effect", "audio"}))
        return true;
    return !source.loop;
}

// Rebuilds the music list from the live sources while carrying over the bases already known. A
// source with base 0.5 at music volume 0.2 now stands at 0.1; taking 0.1 as its base would bring
// it down to 0.02.
void AudioManager::ManageSceneBGMSources() {
    // The old bases are moved out before the map is cleared, because BaseVolume needs them while
    // the new map is being filled.
    const Volumes known = std::move(originalBGMVolumes);
    sceneBGMSources.clear();
    originalBGMVolumes.clear();
    for (rt::AudioSource* s : rt::FindAll<rt::AudioSource>()) {
        // The manager's own two sources are left out: ApplyVolumeSettings sets them directly, and
        // they have no base volume.
        if (s == bgmSource.get() || s == sfxSource.get() || !s->IsActiveAndEnabled() || !IsBGMSource(*s))
            continue;
        sceneBGMSources.emplace_back(s);
        originalBGMVolumes[KeyOf(*s)] = BaseVolume(*s, known);
        rt::Log::Info("AudioManager: 发现场景BGM源: " + s->object().name());
    }
    if (controlSceneBGMVolume)
        ApplyVolumeToSceneBGM();
}

// The effect counterpart of ManageSceneBGMSources, with the same rule for bases: a known one is
// carried over, otherwise the volume as found is taken.
void AudioManager::ManageSceneSFXSources() {
    const Volumes known = std::move(originalSFXVolumes);
    sceneSFXSources.clear();
    originalSFXVolumes.clear();
    for (rt::AudioSource* s : rt::FindAll<rt::AudioSource>()) {
        if (s == bgmSource.get() || s == sfxSource.get() || !s->IsActiveAndEnabled() || !IsSFXSource(*s))
            continue;
        sceneSFXSources.emplace_back(s);
        originalSFXVolumes[KeyOf(*s)] = BaseVolume(*s, known);
        rt::Log::Info("AudioManager: 发现场景音效源: " + s->object().name());
    }
    if (controlSceneSFXVolume)
        ApplyVolumeToSceneSFX();
}

void AudioManager::AdoptNewSource(rt::AudioSource& source) {
    // A source made after the scene's sources were collected (an event's bully
    // fish, mirror panes, blocks, gaps) or before the collection comes (a level's
    // own music) is scaled as it is made, so it never sounds at a volume the
    // player has turned down. The manager's own two are made by it, as children.
    if (source.object().IsChildOf(object()))
        return;
    // Drops dead entries first, so sources made and destroyed during a long scene do not pile up
    // between collections.
    Prune(sceneBGMSources, originalBGMVolumes);
    Prune(sceneSFXSources, originalSFXVolumes);
    const std::uint64_t key = KeyOf(source);
    // Heard of just before it plays: a looping source about to play on creation
    // counts as playing.
    const bool music = IsBGMSource(source) || (source.loop && source.playOnCreation && source.clip());
    // A source already in the map is left alone: its volume has been scaled, and recording that as
    // its base would scale it twice.
    if (autoManageSceneBGM && music && !originalBGMVolumes.contains(key)) {
        sceneBGMSources.emplace_back(&source);
        // The base must be read before SetVolume changes it: found at 0.5 with bgmVolume 0.2, the
        // source is stored as 0.5 and set to 0.1.
        originalBGMVolumes[key] = source.volume();
        if (controlSceneBGMVolume)
            source.SetVolume(originalBGMVolumes[key] * bgmVolume);
    }
    if (autoManageSceneSFX && IsSFXSource(source) && !originalSFXVolumes.contains(key)) {
        sceneSFXSources.emplace_back(&source);
        originalSFXVolumes[key] = source.volume();
        if (controlSceneSFXVolume)
            source.SetVolume(originalSFXVolumes[key] * sfxVolume);
    }
}

// Does nothing when automatic management is off; the list then stays as it is.
void AudioManager::RefreshSceneBGMSources() {
    if (autoManageSceneBGM)
        ManageSceneBGMSources();
}

void AudioManager::RefreshSceneSFXSources() {
    if (autoManageSceneSFX)
        ManageSceneSFXSources();
}

// The Stop and Pause calls reach only sources that are playing, in the list as last collected or
// extended.
void AudioManager::StopAllSceneBGM() { EachThatIs(true, sceneBGMSources, &rt::AudioSource::Stop); }

void AudioManager::StopAllSceneSFX() { EachThatIs(true, sceneSFXSources, &rt::AudioSource::Stop); }

void AudioManager::PauseAllSceneBGM() { EachThatIs(true, sceneBGMSources, &rt::AudioSource::Pause); }

void AudioManager::PauseAllSceneSFX() { EachThatIs(true, sceneSFXSources, &rt::AudioSource::Pause); }

// Goes to each live tracked source that is not playing; no record is kept of which ones a pause
// had silenced.
void AudioManager::ResumeAllSceneBGM() { EachThatIs(false, sceneBGMSources, &rt::AudioSource::Resume); }

void AudioManager::ResumeAllSceneSFX() { EachThatIs(false, sceneSFXSources, &rt::AudioSource::Resume); }

void AudioManager::StopAllSceneAudio() {
    StopAllSceneBGM();
    StopAllSceneSFX();
}

void AudioManager::PauseAllSceneAudio() {
    PauseAllSceneBGM();
    PauseAllSceneSFX();
}

void AudioManager::ResumeAllSceneAudio() {
    ResumeAllSceneBGM();
    ResumeAllSceneSFX();
}

// A null clip is ignored. The switch is asked to restart, so passing the current clip plays it
// from the beginning; SwitchBGM drops the request while another switch is running.
void AudioManager::PlayBGM(const std::shared_ptr<rt::AudioClip>& bgmClip) {
    if (!bgmClip)
        return;
    rt::Log::Info("AudioManager: 播放BGM " + bgmClip->name());
    StartRoutine(SwitchBGM(bgmClip, true));
}

// Fades out rather than cutting off. currentBGM keeps its clip afterwards, so it alone does not
// show that music is playing.
void AudioManager::StopBGM() {
    if (auto* s = bgmSource.get(); s && s->isPlaying())
        StartRoutine(FadeOutBGM());
}

void AudioManager::PlaySFX(const std::shared_ptr<rt::AudioClip>& sfxClip) {
    if (auto* s = sfxSource.get(); s && sfxClip)
        s->PlayOneShot(sfxClip, sfxVolume);
}

// Calls the maker only while there is no clip. If the maker returns null, the clip stays null and
// the next call tries again.
void AudioManager::EnsureCrossSceneBGM() {
    if (!crossSceneBGM && crossSceneBGMMaker)
        crossSceneBGM = crossSceneBGMMaker();
}

// Compares the whole name, case included; with an empty list no scene uses the track.
bool AudioManager::ShouldUseCrossSceneBGM(const std::string& sceneName) const {
    return std::find(crossSceneBGMScenes.begin(), crossSceneBGMScenes.end(), sceneName) !=
           crossSceneBGMScenes.end();
}

// Checks the source as well as currentBGM, which outlasts a stop. A track that is still fading out
// counts as playing.
bool AudioManager::CrossSceneBGMPlaying() const {
    const auto* s = bgmSource.get();
    return crossSceneBGM && currentBGM == crossSceneBGM && s && s->isPlaying();
}

// Asks whether scene music can be heard, not merely whether it runs: a muted source or one scaled
// down to 0 does not count. FadeOutBGM uses this to decide whether a stalled fade may wait.
bool AudioManager::SceneMusicPlaying() const {
    return std::any_of(sceneBGMSources.begin(), sceneBGMSources.end(), [this](const auto& ref) {
        const rt::AudioSource* s = ref.get();
        return s && s != bgmSource.get() && s->isPlaying() && !s->mute && s->volume() > 0;
    });
}

// Collects the sources before deciding on the track, so that a fade started here already sees the
// new scene's music. Leaving the listed scenes stops only the cross-scene track; another clip
// started through PlayBGM plays on.
void AudioManager::HandleSceneBGM(const std::string& sceneName) {
    if (autoManageSceneBGM)
        ManageSceneBGMSources();
    if (autoManageSceneSFX)
        ManageSceneSFXSources();
    if (ShouldUseCrossSceneBGM(sceneName)) {
        rt::Log::Info("AudioManager: 场景 " + sceneName + " 使用跨场景BGM");
        EnsureCrossSceneBGM();
        if (CrossSceneBGMPlaying()) {
            rt::Log::Info("AudioManager: 跨场景BGM已在播放，仅确保音量设置正确");
            ApplyVolumeSettings();
        } else {
            PlayCrossSceneBGM();
        }
        return;
    }
    rt::Log::Info("AudioManager: 场景 " + sceneName + " 不使用跨场景BGM");
    if (CrossSceneBGMPlaying()) {
        rt::Log::Info("AudioManager: 停止跨场景BGM");
        StopBGM();
    }
}

// Three cases: the track is playing and only the volumes are renewed; another clip or none is
// current and a switch is made; or the track is current but stopped, and it starts again from the
// beginning.
void AudioManager::PlayCrossSceneBGM() {
    EnsureCrossSceneBGM();
    if (!crossSceneBGM) {
        rt::Log::Warning("AudioManager: 跨场景BGM音频片段未设置");
        return;
    }
    auto* source = bgmSource.get();
    if (!source) {
        rt::Log::Error("AudioManager: BGM音频源未初始化，无法播放跨场景BGM");
        return;
    }
    rt::Log::Info("AudioManager: 尝试播放跨场景BGM " + crossSceneBGM->name());
    rt::Log::Info("当前BGM: " + (currentBGM ? currentBGM->name() : std::string("无")));
    rt::Log::Info("BGM源是否播放: {0}", source->isPlaying());
    if (currentBGM == crossSceneBGM && source->isPlaying()) {
        rt::Log::Info("AudioManager: 跨场景BGM已在播放，保持连续性，仅更新音量");
        ApplyVolumeSettings();
    } else if (currentBGM != crossSceneBGM) {
        rt::Log::Info("AudioManager: 切换到跨场景BGM " + crossSceneBGM->name());
        StartRoutine(SwitchBGM(crossSceneBGM, false));
    } else {
        rt::Log::Info("AudioManager: 重新开始播放跨场景BGM");
        // Restart is true here because the clip is already the current one: it rewinds the source
        // to 0 before playing.
        StartRoutine(SwitchBGM(crossSceneBGM, true));
    }
}

rt::Routine AudioManager::DelayedStartBGM() {
    co_await rt::WaitSeconds{0.1f};
    // The active scene is asked for after the wait, so it is the one active then, not the one at
    // start-up.
    HandleSceneBGM(rt::ActiveSceneName());
}

// Takes the name by value: the coroutine goes on after the listener has returned, when a reference
// to its argument could dangle.
rt::Routine AudioManager::DelayedHandleSceneBGM(std::string sceneName) {
    // The new scene's objects finish their own start-up first.
    co_await rt::NextFrame{};
    HandleSceneBGM(sceneName);
}

// Fades the old track out, swaps the clip and fades the new one in, one after the other: with
// fadeTime 1 that takes about two seconds of game time, or one if nothing was playing. isFading is
// held throughout and cleared at the end, and a call that finds it set returns without queuing its
// clip.
rt::Routine AudioManager::SwitchBGM(std::shared_ptr<rt::AudioClip> newClip, bool restart) {
    if (isFading)
        co_return;
    isFading = true;
    auto* source = bgmSource.get();
    if (!restart && currentBGM == newClip && source && source->clip() == newClip) {
        rt::Log::Info("AudioManager: 跨场景BGM保持播放，仅调整音量");
        co_await StartRoutine(FadeInBGM(false));
        isFading = false;
        co_return;
    }
    if (source && source->isPlaying())
        co_await StartRoutine(FadeOutBGM());
    // Changed only after the fade-out, so until then currentBGM still names the track being heard.
    currentBGM = newClip;
    // The source is looked up again because it may have been destroyed during the fade.
    if (auto* s = bgmSource.get())
        s->SetClip(newClip);
    ApplyVolumeSettings();
    co_await StartRoutine(FadeInBGM(restart));
    isFading = false;
}

rt::Routine AudioManager::FadeOutBGM() {
    auto* first = bgmSource.get();
    if (!first)
        co_return;
    const float start = first->volume();
    float elapsed = 0;
    while (elapsed < fadeTime) {
        auto* s = bgmSource.get();
        if (!s)
            co_return;
        // Scaled time stands still at time scale 0 (a scene's enter fade, the
        // first-run hold, the pause panel); with the new scene's own music already
        // playing, a stalled fade would leave two tracks sounding together. The
        // track ends at once instead: silent for one mixed frame, so it stops
        // without a click.
        if (rt::Time::timeScale() == 0 && SceneMusicPlaying()) {
            s->SetVolume(0);
            co_await rt::NextFrame{};
            break;
        }
        elapsed += rt::Time::deltaTime();
        s->SetVolume(start * (1 - rt::Clamp01(elapsed / fadeTime)));
        co_await rt::NextFrame{};
    }
    if (auto* s = bgmSource.get()) {
        s->Stop();
        // Puts the starting volume back once the source is stopped, so the fade does not leave it
        // at 0 for its next use.
        s->SetVolume(start);
    }
}

rt::Routine AudioManager::FadeInBGM(bool restart) {
    if (!bgmSource)
        co_return;
    if (restart)
        bgmSource->SetTime(0);
    // Sets the full volume for a moment; with a positive fadeTime the first pass of the loop
    // lowers it again before the routine yields.
    ApplyVolumeSettings();
    // Play starts a playing source over: a track that keeps playing is left running.
    if (restart || !bgmSource->isPlaying())
        bgmSource->Play();
    const float target = bgmVolume;
    float elapsed = 0;
    rt::Log::Info("AudioManager: 淡入BGM，目标音量: {0:F2}", target);
    while (elapsed < fadeTime) {
        auto* s = bgmSource.get();
        if (!s)
            co_return;
        elapsed += rt::Time::deltaTime();
        // Rises linearly: with target 0.2 and fadeTime 1, half a second in gives 0.1.
        s->SetVolume(rt::Clamp01(elapsed / fadeTime) * target);
        co_await rt::NextFrame{};
    }
    if (auto* s = bgmSource.get()) {
        // Ends on the exact target, also when fadeTime is 0 and the loop never ran.
        s->SetVolume(target);
        rt::Log::Info("AudioManager: BGM淡入完成，最终音量: {0:F2}", s->volume());
    }
}

} // namespace game
