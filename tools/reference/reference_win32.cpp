// lumivane_reference [--empty] [--sprites N] [--warmup SECONDS] [--seconds SECONDS]
//
// The ceiling for the saver's frame rate on this machine: a full-screen
// window with the saver's pixel format that draws the saver's geometry with N
// sprites per pass (1536 unless told, as at "High"; with --empty it only
// clears) as fast as it can, then prints key=value lines: the renderer, the
// seconds from process creation to the first presented frame, and the frames
// per second after the warm-up.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gl/gl_api.h"
#include "gl/resize_scene.h"
#include "tools/reference/reference_scene.h"

namespace {

// Defaults: all 1536 sprites, 3 seconds of warm-up, then 10 seconds measured.
struct Options {
  bool empty = false;
  int sprites = ReferenceSpriteCount;
  double warmupSeconds = 3.0;
  double measureSeconds = 10.0;
};

// Cleared by the window procedure, read by the main loop to stop drawing.
bool Running = true;

// Any key, left click or close request ends the run; size changes pass the new client size to
// ResizeScene.
LRESULT CALLBACK ReferenceWindowProc(HWND window, UINT message, WPARAM wParam,
                                     LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      ResizeScene(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_CLOSE:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
      Running = false;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Unknown arguments, and a flag with no value after it, are ignored; atoi and atof give 0 for
// non-numbers, and --sprites is clamped, so "--sprites 5000" runs 1536 sprites.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--empty") == 0) {
      options.empty = true;
    } else if (std::strcmp(argv[i], "--sprites") == 0 && i + 1 < argc) {
      options.sprites = std::atoi(argv[++i]);
      if (options.sprites < 0) options.sprites = 0;
      if (options.sprites > ReferenceSpriteCount) options.sprites = ReferenceSpriteCount;
    } else if (std::strcmp(argv[i], "--warmup") == 0 && i + 1 < argc) {
      options.warmupSeconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      options.measureSeconds = std::atof(argv[++i]);
    }
  }
  return options;
}

// 100-ns units, the unit of FILETIME.
long long FileTimeTicks(const FILETIME& time) {
  return (static_cast<long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// The process's creation time comes from the system, so this counts loader and start-up time
// before main too; 25,000,000 ticks of 100 ns make 2.5 seconds.
double SecondsSinceProcessCreation() {
  FILETIME created, exited, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  return (FileTimeTicks(now) - FileTimeTicks(created)) * 1e-7;
}

// Measures seconds since its construction with the performance counter; the frame timing and the
// animation time both read it.
class Counter {
 public:
  Counter() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start_);
    frequency_ = static_cast<double>(frequency.QuadPart);
  }
  double Seconds() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) / frequency_;
  }

 private:
  LARGE_INTEGER start_;
  double frequency_;
};

// The saver's request: 16-bit colour and depth, double buffered.
bool MakeContext(HDC deviceContext, HGLRC* renderingContext) {
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 16;
  pfd.cDepthBits = 16;
  pfd.iLayerType = PFD_MAIN_PLANE;
  // ChoosePixelFormat returns the closest format it has, which may differ from the request; 0
  // means none.
  const int format = ChoosePixelFormat(deviceContext, &pfd);
  if (format == 0 || !SetPixelFormat(deviceContext, format, &pfd)) return false;
  *renderingContext = wglCreateContext(deviceContext);
  // The context must be current before any GL call, including those in InitReferenceScene.
  return *renderingContext != nullptr && wglMakeCurrent(deviceContext, *renderingContext);
}

HWND CreateFullScreenWindow(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  // CS_OWNDC gives the window one device context for its whole life, so the DC from GetDC keeps
  // the pixel format set on it.
  windowClass.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = ReferenceWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = "LumivaneReference";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, windowClass.lpszClassName, "Lumivane reference",
                         WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                         GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                         nullptr, nullptr, instance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HWND window = CreateFullScreenWindow(instance);
  if (window == nullptr) {
    std::fprintf(stderr, "error=no window\n");
    return 1;
  }
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  ShowCursor(FALSE);
  HDC deviceContext = GetDC(window);
  HGLRC renderingContext = nullptr;
  if (!MakeContext(deviceContext, &renderingContext)) {
    std::fprintf(stderr, "error=no rendering context\n");
    return 1;
  }
  // In empty mode no textures are loaded and no sprite table is built.
  if (!options.empty) InitReferenceScene();
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  RECT client = {};
  GetClientRect(window, &client);
  // Calls ResizeScene again, now that the context is current, with the full client size.
  ResizeScene(client.right, client.bottom);

  std::printf("renderer=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf("version=%s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  std::printf("mode=%s\n", options.empty ? "empty" : "geometry");
  if (!options.empty) std::printf("sprites=%d\n", options.sprites);

  // The clock starts here, so the scene's time and the warm-up and measurement windows count from
  // this point, not from process start.
  const Counter clock;
  const double endSeconds = options.warmupSeconds + options.measureSeconds;
  long long frames = 0;
  long long measuredFrames = 0;
  double measureStart = -1.0;
  double measureEnd = -1.0;
  // Frames completed in each whole second of the measured window.
  std::vector<int> perSecond;
  MSG message;
  while (Running) {
    // Messages are drained first; a frame is drawn only when the queue is empty.
    if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) break;
      TranslateMessage(&message);
      DispatchMessageA(&message);
      continue;
    }
    const double now = clock.Seconds();
    if (options.empty) {
      DrawEmptyFrame();
    } else {
      DrawReferenceScene(now, options.sprites);
    }
    SwapBuffers(deviceContext);
    // Printed once and flushed at once, so a reader of the pipe sees it before the run ends.
    if (++frames == 1) {
      std::printf("first_frame_seconds=%.3f\n", SecondsSinceProcessCreation());
      std::fflush(stdout);
    }
    const double after = clock.Seconds();
    if (after >= endSeconds) break;
    if (after < options.warmupSeconds) continue;
    // The first frame after the warm-up only marks the start, so counted frames are those finished
    // after it: finishes at 3.01, 3.02 and 3.03 seconds give two frames over 0.02 seconds.
    if (measureStart < 0.0) {
      measureStart = after;
      continue;
    }
    ++measuredFrames;
    measureEnd = after;
    // Truncation puts a frame 1.7 seconds into the window in bucket 1; buckets with no frames stay
    // 0.
    const size_t second = static_cast<size_t>(after - measureStart);
    if (second >= perSecond.size()) perSecond.resize(second + 1, 0);
    ++perSecond[second];
  }

  const double measured = measureEnd - measureStart;
  // Nothing is printed if the run ends before two frames pass the warm-up, as when a key is
  // pressed early.
  if (measuredFrames > 0 && measured > 0.0) {
    std::printf("frames=%lld\nseconds=%.3f\nfps=%.2f\n", measuredFrames, measured,
                measuredFrames / measured);
    std::printf("per_second_frames=");
    // The last second is cut short by the end of the window.
    for (size_t i = 0; i + 1 < perSecond.size(); ++i) {
      std::printf(i == 0 ? "%d" : ",%d", perSecond[i]);
    }
    std::printf("\n");
  }
  std::fflush(stdout);

  // The context is made not current before it is deleted, then the DC is released and the window
  // destroyed.
  wglMakeCurrent(deviceContext, nullptr);
  wglDeleteContext(renderingContext);
  ReleaseDC(window, deviceContext);
  DestroyWindow(window);
  return 0;
}
