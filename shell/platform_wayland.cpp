/*
 * Runs the program on a Wayland compositor: it connects, opens the fountain surface as a plain
 * window or full screen, makes an EGL context on it and paces frames by the compositor. State owns
 * every Wayland object. Watch routes the compositor's seat and output announcements into the seat,
 * the roster and OutputGone, and Reconcile brings the fountain and its covers in line with the
 * roster after each pump of events. Calls go Connect, OpenSurface, MakeContextCurrent, then
 * TakeEvents, WaitForFrame and Present in the loop, and Close, which the destructor runs as well.
 */
#include "shell/platform_wayland.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "base/debug_log.h"
#include "base/monotonic_clock.h"
#include "gl/egl_window_wayland.h"
#include "shell/compositor_wayland.h"
#include "shell/cover_surface_wayland.h"
#include "shell/output_roster.h"
#include "shell/program_options.h"
#include "shell/saver_surface_wayland.h"
#include "shell/seat_wayland.h"
#include "shell/stop_signals_posix.h"

namespace {

// A compositor answers a new window's first commit at once; ten seconds of
// silence means it never will.
constexpr std::int64_t FirstConfigureNanoseconds = 10'000'000'000;

}  // namespace

// Reached through state_. Members are destroyed in reverse order, so egl goes before the surfaces
// and the compositor goes last.
struct WaylandPlatform::State {
  WaylandCompositor compositor;
  WaylandSeat seat;
  SaverSurface fountain;
  std::vector<std::unique_ptr<CoverSurface>> covers;
  OutputRoster roster;
  EglWindow egl;
  // Set by OpenSurface; while false, Reconcile does nothing, so a plain window never gets covers.
  bool fullScreen = false;
  // True only after OpenSurface hid the pointer, so Close logs showing it only then.
  bool pointerHidden = false;
  // 0 for a plain window; Reconcile also treats a roster answer of 0 as leaving the fountain where
  // it is.
  std::uint32_t fountainOutput = 0;  // the output the fountain was asked onto
  // Keeps TakeEvents from reporting a broken connection more than once; nothing clears it.
  bool failureReported = false;

  void Watch();
  wl_output* Proxy(std::uint32_t id);
  void Reconcile();
  void OutputGone(WaylandOutput& output);
};

// The lambdas capture this, which stays valid because State lives behind state_ and never moves.
// The constructor runs this before any connection, so announcements made while connecting reach
// the roster and seat.
void WaylandPlatform::State::Watch() {
  compositor.onSeat = [this](wl_seat* wlSeat) { seat.Use(wlSeat); };
  compositor.onOutputAdded = [this](WaylandOutput& output) { roster.Add(output.id); };
  compositor.onOutputDescribed = [this](WaylandOutput& output) {
    roster.Describe(output.id, output.name);
  };
  compositor.onOutputRemoved = [this](WaylandOutput& output) { OutputGone(output); };
}

// Null when the compositor knows no output with this id, which Reconcile uses to skip outputs that
// have no proxy yet.
wl_output* WaylandPlatform::State::Proxy(std::uint32_t id) {
  WaylandOutput* output = compositor.FindOutput(id);
  return output != nullptr ? output->output : nullptr;
}

// Its surfaces forget the output before its proxy goes; the cover on it
// goes with it. Where the fountain goes next is Reconcile's to say.
void WaylandPlatform::State::OutputGone(WaylandOutput& output) {
  fountain.toplevel.Forget(output.output);
  // Erasing the unique_ptr destroys the cover that sat on the vanished output.
  covers.erase(std::remove_if(covers.begin(), covers.end(),
                              [&output](const std::unique_ptr<CoverSurface>& cover) {
                                return cover->outputId == output.id;
                              }),
               covers.end());
  // A surviving cover may also have entered the vanished output, so each one forgets it as well.
  for (auto& cover : covers) cover->toplevel.Forget(output.output);
  // Removed from the roster last, so the next Reconcile no longer counts this output for the
  // fountain or a cover.
  roster.Remove(output.id);
}

// Full screen: the fountain on the roster's choice, a cover on every other
// output, whatever came or went since the last look.
void WaylandPlatform::State::Reconcile() {
  // A plain window needs no covers, and before the fountain exists there is nothing to place;
  // OpenSurface calls this only after creating it.
  if (!fullScreen || fountain.toplevel.surface == nullptr) return;
  const std::vector<std::uint32_t> wanted = roster.Covers();
  // Covers on outputs that are no longer wanted go first, before the fountain may move onto one of
  // those outputs.
  covers.erase(std::remove_if(covers.begin(), covers.end(),
                              [&wanted](const std::unique_ptr<CoverSurface>& cover) {
                                return std::find(wanted.begin(), wanted.end(),
                                                 cover->outputId) == wanted.end();
                              }),
               covers.end());
  const std::uint32_t fountainOn = roster.Fountain();
  // Only a changed choice moves the fountain; fountainOutput records it, so later calls do not
  // move it again.
  if (fountainOn != 0 && fountainOn != fountainOutput) {
    fountain.toplevel.MoveTo(Proxy(fountainOn));
    fountainOutput = fountainOn;
  }
  // Each wanted output without a cover gets one, unless its proxy is missing; such an output is
  // tried again at the next Reconcile.
  for (std::uint32_t id : wanted) {
    const bool covered = std::any_of(
        covers.begin(), covers.end(),
        [id](const std::unique_ptr<CoverSurface>& cover) { return cover->outputId == id; });
    if (covered || Proxy(id) == nullptr) continue;
    covers.push_back(std::make_unique<CoverSurface>());
    covers.back()->Create(compositor, seat.input, id, Proxy(id));
  }
}

// Watch runs here, so the callbacks are in place before Connect or ConnectIfAnswering.
WaylandPlatform::WaylandPlatform() : state_(std::make_unique<State>()) { state_->Watch(); }

WaylandPlatform::~WaylandPlatform() { Close(); }

// The problem text is dropped; only whether the compositor answered matters here.
bool WaylandPlatform::ConnectIfAnswering() {
  std::string ignored;
  return state_->compositor.Connect(ignored);
}

StepResult WaylandPlatform::Connect(std::string& problem) {
  State& s = *state_;
  // BindGlobals runs only if the connection succeeded; whichever step fails fills problem.
  if (!s.compositor.Connect(problem) || !s.compositor.BindGlobals(problem))
    return StepResult::Failed;
  return StepResult::Done;
}

StepResult WaylandPlatform::OpenSurface(const ProgramOptions& options, std::string& problem) {
  State& s = *state_;
  if (options.target != DrawTarget::OwnWindow && options.target != DrawTarget::FullScreen) {
    problem = "--root and --window-id draw on X11 windows, not under Wayland";
    return StepResult::Failed;
  }
  s.fullScreen = options.target == DrawTarget::FullScreen;
  // The roster starts from what the compositor has said so far.
  s.roster = OutputRoster(options.outputName);
  for (const auto& output : s.compositor.outputs) {
    s.roster.Add(output->id);
    if (output->described) s.roster.Describe(output->id, output->name);
  }
  if (s.fullScreen) {
    LogMessage("Hiding mouse cursor\n");
    s.seat.HidePointer(true);
    s.pointerHidden = true;
  }
  LogMessage("Positioning window\n");
  // Full screen starts on the roster's choice; a plain window asks for output 0 and passes Proxy's
  // answer for it to Create.
  s.fountainOutput = s.fullScreen ? s.roster.Fountain() : 0;
  s.fountain.Create(s.compositor, s.seat.input, s.fullScreen, s.Proxy(s.fountainOutput),
                    options.width, options.height);
  s.Reconcile();

  // One deadline covers the whole wait: if the configure arrives after 3 seconds, the pump has
  // waited 3 of the 10.
  const std::int64_t deadline = MonotonicNanoseconds() + FirstConfigureNanoseconds;
  // A stop signal ends the wait and returns Done even without a configure.
  while (!s.fountain.toplevel.configured && !StopRequested()) {
    if (!s.compositor.Pump(deadline)) {
      problem = s.compositor.Problem();
      return StepResult::Failed;
    }
    // Configured is checked again because the last pump may have brought the configure just as the
    // deadline passed.
    if (MonotonicNanoseconds() >= deadline && !s.fountain.toplevel.configured) {
      problem = "the Wayland compositor '" + s.compositor.displayName +
                "' did not configure the window";
      return StepResult::Failed;
    }
  }
  s.fountain.Update();
  return StepResult::Done;
}

StepResult WaylandPlatform::MakeContextCurrent(std::string& problem) {
  State& s = *state_;
  // The EGL window starts at the fountain's buffer size; TakeEvents resizes it when the fountain
  // changes.
  const BufferSize buffer = s.fountain.Buffer();
  if (!s.egl.Create(s.compositor.display, s.fountain.toplevel.surface, buffer.width,
                    buffer.height, problem)) {
    return StepResult::Failed;
  }
  return StepResult::Done;
}

void WaylandPlatform::SurfaceSize(int& width, int& height) const {
  const BufferSize buffer = state_->fountain.Buffer();
  width = buffer.width;
  height = buffer.height;
}

void WaylandPlatform::TakeEvents(std::vector<PlatformEvent>& events) {
  State& s = *state_;
  // Only a look: whatever already arrived, without waiting.
  s.compositor.Pump(0);
  // Reconciling after the pump gives covers to outputs announced in it and drops covers of outputs
  // it removed.
  s.Reconcile();
  std::vector<InputEvent> inputs;
  s.seat.input.Take(inputs);
  for (const InputEvent& input : inputs) {
    PlatformEvent event;
    event.kind = PlatformEventKind::Input;
    event.input = input;
    events.push_back(event);
  }
  // The surface check skips this before the fountain exists; a change updates the buffer, resizes
  // the EGL window to match and reports the new size.
  if (s.fountain.toplevel.surface != nullptr && s.fountain.Changed()) {
    const BufferSize buffer = s.fountain.Update();
    s.egl.Resize(buffer.width, buffer.height);
    PlatformEvent event;
    event.kind = PlatformEventKind::Resize;
    event.width = buffer.width;
    event.height = buffer.height;
    events.push_back(event);
  }
  // Broken stays true once the connection fails, so failureReported limits it to a single Failed
  // event.
  if (s.compositor.Broken() && !s.failureReported) {
    PlatformEvent event;
    event.kind = PlatformEventKind::Failed;
    event.problem = s.compositor.Problem();
    events.push_back(event);
    s.failureReported = true;
  }
  // A Stop event is added on every call while a stop is requested.
  if (StopRequested()) {
    PlatformEvent event;
    event.kind = PlatformEventKind::Stop;
    events.push_back(event);
  }
}

// True only when a frame callback is due and notBefore has passed; false as soon as TakeEvents has
// work: a broken connection, a stop, waiting input or a changed fountain.
bool WaylandPlatform::WaitForFrame(std::int64_t notBefore) {
  State& s = *state_;
  for (;;) {
    if (s.compositor.Broken() || StopRequested() || s.seat.input.Waiting() ||
        s.fountain.Changed()) {
      return false;
    }
    const bool due = s.fountain.FrameDue();
    if (due && MonotonicNanoseconds() >= notBefore) return true;
    // A hidden surface gets no frame callback: then only the compositor
    // or a stop signal wakes the program.
    s.compositor.Pump(due ? notBefore : std::numeric_limits<std::int64_t>::max());
    // Outputs may come or go while waiting, so the surfaces are reconciled after every pump.
    s.Reconcile();
  }
}

void WaylandPlatform::Present() {
  State& s = *state_;
  s.fountain.PrepareFrame();
  s.egl.Swap();
}

void WaylandPlatform::Close() {
  State& s = *state_;
  // The EGL context goes first, while the fountain's surface still exists; covers and fountain
  // follow, then the seat.
  s.egl.Destroy();
  s.covers.clear();
  s.fountain.Destroy();
  if (s.pointerHidden) LogMessage("Showing mouse cursor\n");
  s.pointerHidden = false;
  s.seat.Release();
  // The flush sends the queued destroy requests before disconnecting, but only over a connection
  // that exists and still works.
  if (s.compositor.display != nullptr && !s.compositor.Broken())
    wl_display_flush(s.compositor.display);
  s.compositor.Disconnect();
}
