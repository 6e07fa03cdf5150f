#include "Content/Replay/ReplaySession.h"

#include "Content/ControlSettings.h"
#include "Content/GameOptions.h"
#include "Content/Replay/GameVersion.h"
#include "Content/Replay/ReplayStore.h"
#include "Content/Scenes/LevelPlans.h"
#include "Content/UiKit.h"
#include "Runtime/Core/Log.h"
#include "Runtime/Core/Random.h"
#include "Runtime/Core/Scene.h"
#include "Runtime/Core/SceneManager.h"
#include "Runtime/Core/SettingsStore.h"
#include "Runtime/Input/Screen.h"
#include "Runtime/UI/Image.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/TextLabel.h"
#include "Script/LevelControl/LevelCompletionManager.h"
#include "Script/LevelControl/LevelRecords.h"
#include "Script/Player/ControlModeKeeper.h"
#include "Script/ScoreManager.h"

#include <algorithm>

namespace game {

namespace {

constexpr const char* kLevelSelect = "LevelSelect";
constexpr const char* kControls = "ReplayControls";
constexpr int kControlsSortOrder = 20000; // over the fades, tutorials and panels

int ModeNumber(ControlMode mode) {
    return mode == ControlMode::Pointer ? 0 : mode == ControlMode::Joystick ? 1 : 2;
}
ControlMode ModeOf(int number) {
    return number == 1 ? ControlMode::Joystick : number == 2 ? ControlMode::Keyboard : ControlMode::Pointer;
}

// A level's first scene: one on the level select (the belly goes on its level's run).
const LevelPlan* LevelStart(const std::string& scene) {
    const LevelPlan* plan = LevelPlans::Find(scene);
    return plan && plan->onLevelSelect ? plan : nullptr;
}

rt::SceneObject* Controls() {
    return rt::Scene::Exists() ? rt::Scene::Current().FindObject(kControls) : nullptr;
}

rt::TextLabel* ControlLabel(const std::string& name) {
    rt::SceneObject* controls = Controls();
    rt::SceneObject* o = controls ? controls->FindDescendant(name) : nullptr;
    return o ? o->GetComponent<rt::TextLabel>() : nullptr;
}

bool Hit(const std::string& name, rt::Vec2 at) {
    rt::SceneObject* controls = Controls();
    rt::SceneObject* o = controls ? controls->FindDescendant(name) : nullptr;
    return o && o->activeInHierarchy() && rt::RectTransform::On(*o).ContainsScreenPoint(at);
}

// A button of the controls that the played-back run's own pointer never meets: the
// controls answer only the live pointer, which they hit-test themselves.
void ControlButton(rt::SceneObject& parent, const std::string& name, const std::string& text, float x) {
    rt::Image& face =
        ui::Picture(parent, name, "button_blue",
                    {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {x, 0}, .size = {230, 110}});
    face.raycastTarget = false;
    ui::Label(face.object(), name + "Label", text,
              {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {220, 100}}, 38);
}

// The managers kept across loads start again with the level: a run then begins from
// the same state whatever came before it (the HUD's found parts, the tutorial's clock,
// the score), and so does its replay.
void FreshStart() {
    if (!rt::Scene::Exists())
        return;
    rt::Scene& scene = rt::Scene::Current();
    std::vector<rt::Ref<rt::SceneObject>> kept;
    for (const auto& root : scene.roots())
        if (root->keptAcrossLoads() && root->name() != kControls)
            kept.emplace_back(root.get());
    for (const rt::Ref<rt::SceneObject>& o : kept)
        if (o)
            scene.DestroyImmediate(*o);
}

} // namespace

ReplaySession& ReplaySession::Instance() {
    static ReplaySession session;
    return session;
}

void ReplaySession::Reset() {
    if (playing_ && started_)
        Stop();
    recording_.reset();
    playing_.reset();
    fed_.clear();
    rt::InputTap::SetRecorder({});
    rt::InputTap::Divert({});
    tapSet_ = false;
    started_ = false;
    paused_ = false;
    speed_ = 1;
}

bool ReplaySession::finished() const { return playing_ && started_ && next_ >= playing_->frames.size(); }

void ReplaySession::FrameSteps(float step, std::vector<float>& steps) {
    if (!playing_) {
        steps.push_back(step);
        return;
    }
    if (!started_)
        return; // it starts at the end of the frame that asked for it
    if (paused_)
        return;
    const std::size_t left = playing_->frames.size() - std::min(next_, playing_->frames.size());
    for (std::size_t i = 0; i < std::min<std::size_t>(static_cast<std::size_t>(speed_), left); ++i)
        steps.push_back(playing_->frames[next_ + i].step);
}

bool ReplaySession::FixedScreen(int& width, int& height, float& dpiScale) const {
    if (!playing_ || !started_)
        return false;
    width = screen_.width;
    height = screen_.height;
    dpiScale = screen_.dpiScale;
    return true;
}

ReplaySession::ScreenNow ReplaySession::CurrentScreen() {
    return {rt::Screen::width(), rt::Screen::height(), rt::Screen::dpiScale()};
}

void ReplaySession::BeforeFrame() {
    if (!playing_ || !started_ || next_ >= playing_->frames.size())
        return;
    for (const rt::InputEvent& e : playing_->frames[next_].events) {
        rt::InputTap::Feed(e);
        if (e.kind == rt::InputEvent::Kind::ScreenSize)
            screen_ = CurrentScreen();
    }
    ++next_;
    if (finished())
        ShowControls();
}

void ReplaySession::AfterFrame() {
    if (playing_) {
        if (!started_)
            BeginPlayback();
        return;
    }
    const bool keep = GameOptions::KeepReplays();
    if (keep != tapSet_) {
        rt::InputTap::SetRecorder(
            keep ? rt::InputTap::Listener([this](const rt::InputEvent& e) { fed_.push_back(e); })
                 : rt::InputTap::Listener{});
        tapSet_ = keep;
        fed_.clear();
        if (!keep)
            recording_.reset();
    }
    if (recording_) {
        // A window resized or turned: the frame ran on the new screen, as its replay will.
        if (const ScreenNow now = CurrentScreen(); !(now == screen_)) {
            fed_.insert(fed_.begin(), rt::InputEvent{.kind = rt::InputEvent::Kind::ScreenSize,
                                                     .id = now.width,
                                                     .code = now.height,
                                                     .at = {now.dpiScale, 0}});
            screen_ = now;
        }
        recording_->frames.push_back({rt::Time::unscaledDeltaTime(), std::move(fed_)});
        fed_.clear();
        const auto* completion = rt::FindFirst<LevelCompletionManager>();
        if (completion && completion->levelCompleted) {
            EndRecording(true);
            return;
        }
    }
    fed_.clear();
    const std::string& next = rt::SceneManager::Instance().pendingScene();
    if (next.empty())
        return;
    // The belly goes on its level's run; any other load ends it, and a level's first
    // scene starts a new one.
    const LevelPlan* plan = LevelPlans::Find(next);
    if (recording_ && plan && !plan->onLevelSelect && plan->levelNumber == recording_->levelNumber)
        return;
    recording_.reset();
    if (keep && LevelStart(next))
        BeginRecording(next);
}

void ReplaySession::BeginRecording(const std::string& scene) {
    const LevelPlan* plan = LevelStart(scene);
    Replay r;
    r.gameVersion = GameVersion::Fingerprint();
    r.scene = scene;
    r.levelNumber = plan->levelNumber;
    // A seed of the run's own, so that the run does not depend on what came before it.
    r.seed = static_cast<std::uint64_t>(rt::Random::Range(0, 1 << 30)) << 30 |
             static_cast<std::uint64_t>(rt::Random::Range(0, 1 << 30));
    rt::Random::Seed(r.seed);
    FreshStart();
    screen_ = CurrentScreen();
    r.screenWidth = screen_.width;
    r.screenHeight = screen_.height;
    r.dpiScale = screen_.dpiScale;
    r.controlMode = ModeNumber(ControlSettings::Current());
    const std::optional<bool> pointer = ControlModeKeeper::chosenPointer();
    r.chosenPointer = pointer ? (*pointer ? 1 : 0) : -1;
    r.clock = rt::Time::Capture();
    r.settings = rt::SettingsStore::Instance().values();
    r.held = rt::InputTap::Capture();
    // Read before the completion writes the run's own figures into the records.
    const LevelRecord record = LevelRecords::Read(r.levelNumber);
    bestAtStart_ = record.completed ? std::optional<int>(record.bestScore) : std::nullopt;
    recording_ = std::move(r);
}

void ReplaySession::EndRecording(bool completed) {
    std::optional<Replay> run = std::move(recording_);
    recording_.reset();
    if (!completed || !run)
        return;
    const Scoreboard* score = ScoreManager::Instance();
    run->score = score ? score->GetScore() : 0;
    const ReplayCodec::Result kept = ReplayStore::Read(run->levelNumber);
    // A new best score is kept; so is any completion while nothing playable is kept
    // (a replay another build cannot play, or a damaged one, is no best to beat), so
    // a player who turns the option on after a best run still gets a replay.
    if (!KeepsRun(kept.replay.has_value(), bestAtStart_, run->score))
        return;
    ReplayStore::Write(*run);
}

bool ReplaySession::KeepsRun(bool playableKept, std::optional<int> bestAtStart, int score) {
    return !playableKept || !bestAtStart || score > *bestAtStart;
}

bool ReplaySession::Play(int levelNumber, std::string& message) {
    ReplayCodec::Result read = ReplayStore::Read(levelNumber);
    if (!read.replay) {
        message = Message(read);
        rt::Log::Warning("ReplaySession: the replay of level {0} is not played: {1}", levelNumber,
                         read.error);
        return false;
    }
    Play(std::move(*read.replay));
    return true;
}

void ReplaySession::Play(Replay replay) {
    recording_.reset();
    playing_ = std::move(replay);
    started_ = false;
    next_ = 0;
    paused_ = false;
    speed_ = 1;
}

std::string ReplaySession::Message(const ReplayCodec::Result& result) {
    if (result.otherVersion)
        return "这段回放来自另一个版本的游戏，无法播放";
    if (result.error == "none")
        return "还没有保存这一关的回放";
    return "回放文件已损坏，无法播放";
}

void ReplaySession::BeginPlayback() {
    const Replay& r = *playing_;
    live_.clock = rt::Time::Capture();
    live_.held = rt::InputTap::Capture();
    const std::optional<ControlMode> chosen = ControlSettings::Chosen();
    live_.control = chosen ? std::optional<int>(ModeNumber(*chosen)) : std::nullopt;
    live_.chosenPointer = ControlModeKeeper::chosenPointer();
    live_.screenWidth = rt::Screen::width();
    live_.screenHeight = rt::Screen::height();
    live_.dpiScale = rt::Screen::dpiScale();

    // The live run's kept managers go first, saving what they save to the player's store.
    FreshStart();
    rt::SettingsStore::Instance().BeginSandbox(r.settings);
    screen_ = {r.screenWidth, r.screenHeight, r.dpiScale};
    rt::Screen::SetSize(screen_.width, screen_.height);
    rt::Screen::SetDpiScale(screen_.dpiScale);
    ControlSettings::Set(ModeOf(r.controlMode));
    ControlModeKeeper::chosenPointer() =
        r.chosenPointer < 0 ? std::nullopt : std::optional<bool>(r.chosenPointer == 1);
    rt::Time::Restore(r.clock);
    rt::Random::Seed(r.seed);
    rt::InputTap::Restore(r.held);
    rt::InputTap::Divert([this](const rt::InputEvent& e) { Divert(e); });
    rt::SceneManager::Instance().LoadScene(r.scene);
    started_ = true;
    BuildControls();
    ShowControls();
}

void ReplaySession::Stop() {
    if (!playing_)
        return;
    if (started_) {
        if (rt::SceneObject* controls = Controls())
            rt::Scene::Current().DestroyImmediate(*controls);
        // What the played-back run kept across loads goes while its settings stand in, so
        // that what it saves on its way out is lost with them; the level select makes the
        // managers anew from the player's own.
        FreshStart();
        rt::SettingsStore::Instance().EndSandbox();
        ControlSettings::SetChosen(live_.control ? std::optional<ControlMode>(ModeOf(*live_.control))
                                                 : std::nullopt);
        ControlModeKeeper::chosenPointer() = live_.chosenPointer;
        rt::Time::Restore(live_.clock);
        rt::Screen::SetSize(live_.screenWidth, live_.screenHeight);
        rt::Screen::SetDpiScale(live_.dpiScale);
        rt::InputTap::Divert({});
        // Nothing held comes back from before: the keys and buttons were let go meanwhile.
        rt::HeldInput after = live_.held;
        after.keys.clear();
        after.mouseButtons = {};
        for (rt::HeldInput::Finger& f : after.pointers)
            f.pressed = false;
        std::erase_if(after.pointers, [](const rt::HeldInput::Finger& f) { return f.id != -1; });
        for (rt::HeldInput::Pad& p : after.pads)
            p.buttons = 0;
        rt::InputTap::Restore(after);
        rt::SceneManager::Instance().LoadScene(kLevelSelect);
    }
    playing_.reset();
    started_ = false;
    paused_ = false;
}

void ReplaySession::TogglePause() {
    if (!playing_ || finished())
        return;
    paused_ = !paused_;
    ShowControls();
}

void ReplaySession::NextSpeed() {
    const auto* at = std::find(std::begin(kSpeeds), std::end(kSpeeds), speed_);
    speed_ = (at == std::end(kSpeeds) || at + 1 == std::end(kSpeeds)) ? kSpeeds[0] : *(at + 1);
    ShowControls();
}

void ReplaySession::Divert(const rt::InputEvent& e) {
    using K = rt::InputEvent::Kind;
    switch (e.kind) {
    case K::KeyDown:
        if (e.code == static_cast<int>(rt::Key::Space) || e.code == static_cast<int>(rt::Key::P))
            TogglePause();
        else if (e.code == static_cast<int>(rt::Key::F))
            NextSpeed();
        else if (e.code == static_cast<int>(rt::Key::Escape))
            Stop();
        break;
    case K::PointerDown:
        if (e.code != 0)
            break;
        if (Hit("ReplayPauseButton", e.at))
            TogglePause();
        else if (Hit("ReplaySpeedButton", e.at))
            NextSpeed();
        else if (Hit("ReplayLeaveButton", e.at))
            Stop();
        break;
    case K::AppPause:
        if (e.code != 0 && !paused_) // away from the app, the replay waits too
            TogglePause();
        break;
    case K::PadButtonDown:
        if (e.code == static_cast<int>(rt::GamepadButton::A))
            TogglePause();
        else if (e.code == static_cast<int>(rt::GamepadButton::X))
            NextSpeed();
        else if (e.code == static_cast<int>(rt::GamepadButton::B))
            Stop();
        break;
    default:
        break;
    }
}

void ReplaySession::BuildControls() {
    if (!rt::Scene::Exists() || Controls())
        return;
    rt::SceneObject& canvas = ui::ScreenCanvas(rt::Scene::Current(), kControls, kControlsSortOrder);
    canvas.KeepAcrossLoads();
    // Along the bottom edge, clear of the top bar's figures the replay is watched for.
    rt::SceneObject& bar =
        ui::Node(canvas, "ReplayBar",
                 {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 24}, .size = {960, 190}});
    rt::Image& back =
        ui::Panel(bar, "ReplayBarPanel",
                  {.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {960, 190}});
    back.raycastTarget = false;
    ui::Label(bar, "ReplayTitle", "",
              {.anchor = {0.5f, 1}, .pivot = {0.5f, 1}, .position = {0, -8}, .size = {900, 50}}, 32,
              ui::kGold);
    rt::SceneObject& row =
        ui::Node(bar, "ReplayButtons",
                 {.anchor = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, 14}, .size = {900, 110}});
    ControlButton(row, "ReplayPauseButton", "暂停", -270);
    ControlButton(row, "ReplaySpeedButton", "1x", 0);
    ControlButton(row, "ReplayLeaveButton", "退出回放", 270);
}

void ReplaySession::ShowControls() {
    if (!playing_)
        return;
    const LevelPlan* plan = LevelPlans::Find(playing_->scene);
    const std::string name = plan ? plan->title : playing_->scene;
    std::string state = finished() ? "回放结束" : paused_ ? "已暂停" : "回放中";
    if (auto* title = ControlLabel("ReplayTitle"))
        title->text = "回放 · " + name + " · " + state + " · 得分 " + std::to_string(playing_->score);
    if (auto* pause = ControlLabel("ReplayPauseButtonLabel")) {
        pause->text = paused_ ? "继续" : "暂停";
        // At the end there is nothing left to pause: only the speed and the way out.
        pause->object().parent()->SetActive(!finished());
    }
    if (auto* speed = ControlLabel("ReplaySpeedButtonLabel"))
        speed->text = std::to_string(speed_) + "x";
}

} // namespace game
