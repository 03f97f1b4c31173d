// Tick counter, the 15-bit random generator, game paths, messages and the backend registry.
#include "system.h"
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <vector>
#include "backend.h"

namespace plat {

namespace {
// Owns the installed backend; each query below falls back to a built-in default while it is null.
std::unique_ptr<Backend> g_backend;
// When set, this clock wins over both the backend and the steady clock.
uint32_t (*g_tickSource)() = nullptr;
// The frozen clock value that FixedTick returns; AdvanceTickCount moves it whether or not
// FixedTick is the installed source.
uint32_t g_fixedTick = 0;
// The generator state starts at 1, so a run that never seeds it sees a fixed sequence.
uint32_t g_randState = 1;
const char* const DEFAULT_PROGRAM_NAME = "lakeside";
std::string g_programName = DEFAULT_PROGRAM_NAME;

uint32_t FixedTick() { return g_fixedTick; }

// Truncating to 32 bits makes the count wrap about every 49.7 days, so callers compare ticks by
// unsigned subtraction.
uint32_t MonotonicTicks() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

Backend* CurrentBackend() { return g_backend.get(); }
// Move-assigning the unique_ptr destroys any previous backend, so pointers taken earlier from
// CurrentBackend must not be kept across this call.
void InstallBackend(std::unique_ptr<Backend> backend) { g_backend = std::move(backend); }

uint32_t GetTickCount() {
    // Precedence: the test source first, then the backend, then the steady clock.
    if (g_tickSource) return g_tickSource();
    if (g_backend) return g_backend->Ticks();
    return MonotonicTicks();
}
void SetTickSource(uint32_t (*source)()) { g_tickSource = source; }
void SetFixedTickCount(uint32_t now) {
    g_fixedTick = now;
    g_tickSource = &FixedTick;
}
// This has an effect on GetTickCount only while FixedTick is the source; SetTickSource(nullptr)
// drops back to the real clocks.
void AdvanceTickCount(uint32_t ms) { g_fixedTick += ms; }

int64_t CalendarSeconds() {
    return g_backend ? g_backend->CalendarSeconds() : static_cast<int64_t>(std::time(nullptr));
}

// The multiply wraps modulo 2^32, and bits 16 to 30 of the new state are returned. From state 1: 1
// * 214013 + 2531011 = 2745024, and 2745024 >> 16 = 41, so the first draw is 41.
int GameRand() {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int>((g_randState >> 16) & 0x7FFFu);
}
void GameSrand(uint32_t seed) { g_randState = seed; }
// Reading and later restoring the state replays the same draws.
uint32_t GameRandState() { return g_randState; }
void SetGameRandState(uint32_t state) { g_randState = state; }

namespace {
// True for any existing entry, directories included.
bool Exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// Finds `name` inside directory `dir` ignoring case; empty when not there.
std::string FindCaseBlind(const std::string& dir, const std::string& name) {
    // An empty directory means the working directory. When several names differ only in case,
    // whichever readdir lists first wins.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}
}  // namespace

std::string ResolveGamePath(const char* gamePath) {
    if (!gamePath || !*gamePath) return {};
    std::string p(gamePath);
    // Backslashes become slashes so that both separators split components.
    for (char& c : p)
        if (c == '\\') c = '/';
    // Rejects absolute paths, and any path whose second character is a colon (a drive letter such
    // as "C:").
    if (p[0] == '/' || (p.size() > 1 && p[1] == ':')) return {};
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop runs while start <= size so the part after the last slash is read. Empty parts from
    // doubled or trailing slashes are skipped, and the loop ends when start passes the end.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        std::string part = p.substr(start, slash - start);
        // Any ".." component rejects the whole path, even "a/../b".
        if (part == "..") return {};
        if (!part.empty() && part != ".") parts.push_back(part);
        start = slash + 1;
    }
    if (parts.empty()) return {};
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "/" : "") + parts[i];
    // Exact match first; the per-component search runs only when this fails.
    if (Exists(joined)) return joined;
    // Case-blind match, one component at a time.
    std::string dir;
    // For "Textures/Intro.BMP" on a disk holding "textures/intro.bmp", "textures" is found by
    // directory listing, then "intro.bmp" inside it. A component with no match is kept as given,
    // so the returned path then does not exist and fopen fails.
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string candidate = dir.empty() ? parts[i] : dir + "/" + parts[i];
        if (!Exists(candidate)) {
            std::string match = FindCaseBlind(dir, parts[i]);
            if (!match.empty()) candidate = dir.empty() ? match : dir + "/" + match;
        }
        dir = candidate;
    }
    return dir;
}

FILE* OpenGameFile(const char* gamePath, const char* mode) {
    std::string p = ResolveGamePath(gamePath);
    if (p.empty()) return nullptr;
    return std::fopen(p.c_str(), mode);
}

// Backend coordinates are picture pixels; the frame offset turns them into screen pixels. With no
// backend the cursor reads (4, 30).
void GetCursorPos(Point* p) {
    if (g_backend) {
        g_backend->GetCursorPos(p);
    } else {
        p->x = p->y = 0;
    }
    p->x += WINDOW_FRAME_LEFT;
    p->y += WINDOW_FRAME_TOP;
}
void SetCursorPos(int32_t x, int32_t y) {
    // The inverse of GetCursorPos, so setting and then reading a position gives it back.
    if (g_backend) g_backend->SetCursorPos(x - WINDOW_FRAME_LEFT, y - WINDOW_FRAME_TOP);
}
void SetCursorVisible(bool visible) {
    if (g_backend) g_backend->SetCursorVisible(visible);
}
int32_t DesktopWidth() { return g_backend ? g_backend->DesktopWidth() : 1024; }
// With no backend this is the default 800 x 600 picture: 0, 0 to 808 x 634.
Rect GameWindowRect() {
    int32_t width = 800, height = 600;
    if (g_backend) {
        width = static_cast<int32_t>(g_backend->BackBufferWidth());
        height = static_cast<int32_t>(g_backend->BackBufferHeight());
    }
    return Rect{0, 0, width + WINDOW_FRAME_LEFT + WINDOW_FRAME_RIGHT, height + WINDOW_FRAME_TOP + WINDOW_FRAME_BOTTOM};
}
void SetProgramName(const char* name) { g_programName = name ? name : DEFAULT_PROGRAM_NAME; }

void PrintMessage(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ::flockfile(stderr);  // the name and the message stay one line among other threads' writes
    std::fprintf(stderr, "%s: ", g_programName.c_str());
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    ::funlockfile(stderr);
    va_end(args);
}

// The stderr line always appears, with "Error" for a null title; the backend still receives the
// original, possibly null, pointers.
void ShowErrorBox(const char* title, const char* text) {
    std::fprintf(stderr, "%s: %s\n", title ? title : "Error", text ? text : "");
    if (g_backend) g_backend->ShowErrorBox(title, text);
}

}  // namespace plat
