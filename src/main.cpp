// terraglob: the game, in a window or headless, optionally driven by a script.
#include <epoxy/gl.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <vector>

#include "app/AppAutomation.h"
#include "content/AppIcon.h"
#include "content/Gallery.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiRenderer.h"
#include "net/ServerSocialLogin.h"
#include "scenes/GameScenes.h"
#include "scenes/PlaySelection.h"
#include "ui/panels/MissionAutomation.h"
#include "ui/play/BoardAutomation.h"
#include "ui/play/HudAutomation.h"
#include "ui/play/PlaySceneManager.h"

#include "TgVersion.h"

namespace {

// The signal handler writes this flag and the BeforeFrame hook in main reads it. volatile
// std::sig_atomic_t is the type the language lets a handler set while other code is running.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    // Little else is allowed inside a signal handler, so quitting is left to the next frame's
    // hook, which calls App::Quit.
    g_stop = 1;
}

// Seconds per frame a player or a script could mean: a thousand frames a second to one a second.
constexpr double kMinFixedDt = 0.001;
constexpr double kMaxFixedDt = 1.0;

// Decimal digits only, within 64 bits (no sign, no wrap-around).
bool ParseSeed(const std::string& s, std::uint64_t& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    // 18446744073709551615 still parses, while 18446744073709551616 comes back as
    // result_out_of_range instead of wrapping to 0.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// A finite number of seconds per frame within the bounds above.
bool ParseFixedDt(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", hence the isfinite test, and the end test refuses
    // trailing text such as "0.02s". "0.02" passes; "2" parses but is over the upper bound.
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out) &&
           out >= kMinFixedDt && out <= kMaxFixedDt;
}

// Reads width and height with an x of either case between them, each side from 1 to 16384. w and h
// may be overwritten even when the text is refused, so a caller must not go on with them then.
bool ParseSize(const std::string& s, int& w, int& h) {
    char x = 0, tail = 0;
    // The fourth conversion is there to catch a tail: "750x1334" fills three values and passes,
    // "750x1334p" fills four and "750x" two, so both are refused.
    return std::sscanf(s.c_str(), "%d%c%d%c", &w, &x, &h, &tail) == 3 && (x == 'x' || x == 'X') &&
           w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

// The desktop's name for the program: its desktop entry, its icons and its window class.
constexpr const char* kAppId = "org.brimvale.terraglob";

// What --help adds after the options: the environment, the keys, the pad and the files.
constexpr const char* kHelpFooter = R"(Environment:
  TERRAGLOB_BACKUP_SETTINGS   JSON file with the backup's "url", "ca_file", "accounts_url"
  TERRAGLOB_BACKUP_URL        the backup server (HTTPS; default https://127.0.0.1:8443/live)
  TERRAGLOB_BACKUP_CA         a PEM authority file for a private backup server
  TERRAGLOB_ACCOUNTS_URL      the account server (default: the backup's)
  TERRAGLOB_PROTOCOL_SETTINGS JSON file with the protocol's "url", "probe_url", "key", "iv"
  TERRAGLOB_PROTOCOL_URL, TERRAGLOB_PROBE_URL, TERRAGLOB_PROTOCOL_KEY, TERRAGLOB_PROTOCOL_IV
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG   the first language (when the save has none)
  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_STATE_HOME, XDG_PICTURES_DIR   where files go
  SDL_VIDEODRIVER             e.g. offscreen: draw without a display

Keys:
  Tab, Shift+Tab, arrows      move the focus among the buttons (where a screen does not use
                              the arrows itself: the carousel, the cards, the guide, the board)
  Return, Space               press the focused button; on the map, play the country
  Escape                      back: close a panel, pause a game, ask to quit on the map
  arrows                      swipe the board; turn the carousel, the cards, the guide pages
  1, 2, 3, 4                  in a game: undo, hammer, broom, magic stick
  F11                         fullscreen on or off

Game controller:
  d-pad, left stick           the arrows       A  Return          B  back
  left shoulder  undo         X  hammer        right shoulder  broom        Y  magic stick

Files:
  $XDG_DATA_HOME/brimvale/terraglob/prefs.sqlite     the save (or --data-dir)
  $XDG_CONFIG_HOME/brimvale/terraglob/window.json    the window's place and size
  $XDG_STATE_HOME/terraglob/terraglob.log            the log

Exit status: 0 done, 1 no window or a file could not be written, 2 a usage error or a failed
script.)";

// Options taking several values named in one type name ("COUNTRY FILE") show it as it stands,
// without CLI11's count after it.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* opt) const override {
        const std::string type = opt->get_type_name();
        if (opt->get_expected_max() > 1 && type.find(' ') != std::string::npos) return " " + type;
        return CLI::Formatter::make_option_opts(opt);
    }
};

// Puts the game's icon on the window, drawn as the desktop's icons are. The icon's objects go
// with the bootstrap scene when the first scene loads; the light it set is put back.
void SetWindowIcon() {
    tg::Window* window = tg::App::window();
    if (!window || window->IsHeadless() || !tg::Renderer::DrawsPixels()) return;
    constexpr int kIconSize = 64;
    const tg::Color ambient = tg::RenderSettings::ambientLight;
    const tg::Texture2D icon = tg::AppIcon::Scaled(tg::AppIcon::Render(2 * kIconSize), kIconSize);
    tg::RenderSettings::ambientLight = ambient;
    if (icon.width() != kIconSize) return;  // Render said why
    // The window wants the top row first; pictures keep the bottom row first.
    std::vector<std::uint8_t> rows(icon.pixels().size());
    const std::size_t stride = static_cast<std::size_t>(kIconSize) * 4;
    for (std::size_t y = 0; y < static_cast<std::size_t>(kIconSize); ++y)
        std::copy_n(icon.pixels().begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>((kIconSize - 1 - y) * stride));
    window->SetIcon(rows.data(), kIconSize);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything else, and before any thread: the desktop reads it as the window opens.
    tg::SetDesktopAppId(kAppId);
    CLI::App cli{"Terraglob: raise a country's landmark, one merge at a time."};
    tg::EngineOptions options;
    bool headless = false;
    bool testingKeys = false;
    std::string dataDir, resources, clock, size, script, dump, scene, country, difficulty;
    std::optional<std::string> seed, fixedDt;
    int antiAliasing = tg::Renderer::kAutomaticAntiAliasing;
    cli.set_version_flag("--version", std::string("terraglob ") + TG_VERSION);
    cli.add_flag("--headless", headless, "Run without a window, sound or pixels");
    CLI::Option* dataDirOption = cli.add_option("--data-dir", dataDir, "Folder of the save data");
    cli.add_option("--resources", resources, "Folder of the game's resources");
    cli.add_option("--seed", seed, "Seed of the random generator");
    cli.add_option("--clock", clock, "Start the clock at \"yyyy/MM/dd HH:mm:ss\"");
    cli.add_option("--fixed-dt", fixedDt, "Seconds per frame (fixed step), 0.001 to 1");
    cli.add_option("--size", size,
                   "Screen size WxH in pixels (default: headless 750x1334; a window fits the "
                   "display and reopens as it was left)");
    cli.add_option("--aa", antiAliasing,
                   "Multisampling: 1 off, up to 16 samples, 0 automatic (4, none without a "
                   "graphics card)")
        ->check(CLI::Range(0, 16));
    CLI::Option* scriptOption = cli.add_option("--script", script, "Play a script of commands");
    cli.add_option("--dump", dump, "Write the state as JSON at the end");
    cli.add_option("--scene", scene, "Start in this scene");
    cli.add_option("--country", country, "Country of the next game: Egypt, USA or China");
    cli.add_option("--difficulty", difficulty,
                   "Difficulty of the next game: Normal, Expert or Master");
    cli.add_flag("--testing-keys", testingKeys,
                 "Testing aids in a game: Z raises the landmark, E picks the magic stick, the "
                 "arrows swipe even while the board is busy");
    bool exitAfterFirstFrame = false;
    cli.add_flag("--exit-after-first-frame", exitAfterFirstFrame,
                 "Print \"first frame presented\" once the first frame is shown, then quit "
                 "(for start-up measurements)");
    std::vector<std::string> gallery;
    cli.add_option("--gallery", gallery, "Render every building of COUNTRY into FILE (PNG)")
        ->expected(2)
        ->type_name("COUNTRY FILE");
    std::string icons;
    cli.add_option("--icons", icons, "Write the desktop icons into FOLDER (PNG) and stop")
        ->type_name("FOLDER");
    cli.footer(kHelpFooter);
    cli.formatter(std::make_shared<HelpFormatter>());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line that names the option, and the usage status, whatever CLI11 thought of it.
        std::cerr << "terraglob: " << e.what() << " (see --help)\n";
        return 2;
    }
    tg::Renderer::SetAntiAliasing(antiAliasing);
    // The gallery runs on its own off-screen engine and ends the program.
    if (!gallery.empty()) return tg::RunGallery(gallery[0], gallery[1]);
    if (!icons.empty()) return tg::RunIcons(icons);

    options.headless = headless;
    options.logDir = tg::Engine::DefaultLogDir();
    // An empty folder would quietly mean the player's real save folder.
    if (dataDirOption->count() > 0 && dataDir.empty()) {
        std::cerr << "--data-dir: expected a folder, got an empty path\n";
        return 2;
    }
    if (scriptOption->count() > 0 && script.empty()) {
        std::cerr << "--script: expected a file, got an empty path\n";
        return 2;
    }
    tg::PlaySceneManager::_testingKeys = testingKeys;
    options.dataDir = dataDir;
    if (!resources.empty()) options.resourceRoots = {resources};
    if (seed) {
        std::uint64_t value = 0;
        if (!ParseSeed(*seed, value)) {
            std::cerr << "--seed: expected a whole number from 0 to 18446744073709551615, got \""
                      << *seed << "\"\n";
            return 2;
        }
        options.seed = value;
    }
    if (fixedDt) {
        double value = 0;
        if (!ParseFixedDt(*fixedDt, value)) {
            std::cerr << "--fixed-dt: expected seconds from " << kMinFixedDt << " to "
                      << kMaxFixedDt << ", got \"" << *fixedDt << "\"\n";
            return 2;
        }
        options.fixedDt = value;
    }
    if (!clock.empty()) {
        options.clock = tg::DateTime::Parse(clock);
        if (!options.clock) {
            std::cerr << "--clock: expected \"yyyy/MM/dd HH:mm:ss\", got \"" << clock << "\"\n";
            return 2;
        }
    }
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        std::cerr << "--size: expected WxH, got \"" << size << "\"\n";
        return 2;
    }
    // Without --size a window fits the display and comes back where the player left it.
    options.pinnedSize = headless || !size.empty();

    tg::ScriptRunner::RegisterBuiltins();
    tg::RegisterBoardAutomation();
    tg::RegisterHudAutomation();
    tg::RegisterAppAutomation();
    tg::RegisterMissionAutomation();
    tg::RegisterUiAutomation();
    tg::ScriptRunner runner;
    if (!script.empty() && !runner.LoadFile(script)) {
        std::cerr << runner.error() << "\n";
        return 2;
    }

    if (!tg::Engine::Start(options)) {
        std::cerr << "terraglob: no window could be opened (try --headless)\n";
        tg::Engine::Stop();
        return 1;
    }
    // The 3D cameras draw first, the interface on top (hooks run in the order added).
    tg::Renderer::Install();
    tg::UiRenderer::Install();
    tg::RegisterGameScenes();
    // The desktop's sign-in; the application manager initialises it at start.
    static tg::ServerSocialLogin socialLogin;
    tg::SocialLoginService::SetActive(&socialLogin);
    // A script's leading `pref` lines prepare the save before anything reads it.
    runner.ApplyLeadingPrefs();
    if (!runner.error().empty()) {
        std::cerr << runner.error() << "\n";
        tg::Engine::Stop();
        return 2;
    }
    // The choice the world map would make, written into the record before any scene reads it.
    if (std::string error; !tg::PlaySelection::Apply(country, difficulty, error)) {
        std::cerr << error << "\n";
        tg::Engine::Stop();
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // Headless without a script runs until a signal, one frame at a time at the frame rate.
    if (headless && script.empty()) tg::App::SetFreeRunning(false);

    const std::string first = !scene.empty() ? scene : "WorldScene";
    if (!tg::SceneManager::IsRegistered(first)) {
        std::cerr << "--scene: unknown scene \"" << scene << "\"\n";
        tg::Engine::Stop();
        return 2;
    }
    SetWindowIcon();
    tg::SceneManager::LoadScene(first);

    tg::App::AddHook(tg::FramePhase::BeforeFrame, [&] {
        if (g_stop) tg::App::Quit(0);
        if (!script.empty()) runner.Advance();
    });
    if (exitAfterFirstFrame)
        tg::App::AddHook(tg::FramePhase::Presented, [] {
            // A swap to an off-screen surface returns before the frame is drawn.
            if (tg::Renderer::DrawsPixels()) glFinish();
            std::fputs("first frame presented\n", stdout);
            std::fflush(stdout);
            tg::App::Quit(0);
        });
    int code = tg::App::Run();
    if (!runner.error().empty()) {
        std::cerr << runner.error() << "\n";
        code = 2;
    }
    if (!dump.empty()) {
        std::string error;
        if (!tg::StateDump::WriteFile(dump, error)) {
            std::cerr << error << "\n";
            code = code ? code : 1;
        }
    }
    tg::Engine::Stop();
    return code;
}
