#include "app/desktop/desktop_app.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <stb_image_write.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <ctime>
#include <optional>

#include "app/desktop/audio.h"
#include "app/desktop/fonts.h"
#include "app/desktop/gl.h"
#include "app/desktop/input_mapping.h"
#include "app/desktop/looks.h"
#include "app/desktop/models.h"
#include "app/desktop/page_web_browser.h"
#include "app/desktop/renderer.h"
#include "app/desktop/screen_messages.h"
#include "app/desktop/screenshot_file.h"
#include "app/desktop/settings_panel.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/unsaved_notice.h"
#include "app/stop_signals.h"
#include "game/keep_the_day.h"
#include "platform/bodies/camera.h"
#include "platform/controls/input_service.h"
#include "platform/input/input_action_asset.h"
#include "platform/services/log.h"
#include "platform/services/system_web_browser.h"
#include "platform/services/web_browser.h"

namespace sk::desktop {

std::unique_ptr<DesktopApp> DesktopApp::start(const DesktopOptions& options, std::string& error) {
  std::unique_ptr<DesktopApp> app(new DesktopApp());
  app->config_dir_ = resolve_config_dir(options.config_dir);
  SettingsLoad load = load_settings(app->config_dir_);
  app->settings_ = load.settings;
  app->settings_message_ = load.message;

  WindowDef window = options.window;
  if (!options.size_given && app->settings_.window) {
    const WindowPlace& left = *app->settings_.window;
    window.width = left.size.x;
    window.height = left.size.y;
    window.position = left.position;
    window.fullscreen = left.fullscreen;
  }
  auto opened = Window::open(window, error);
  if (!opened) return nullptr;
  app->window_.emplace(std::move(*opened));
  app->windowed_.size = {window.width, window.height};
  app->windowed_.position = window.position;
  // The menus' pages (rate the game, more games) open in the player's browser.
#ifdef __EMSCRIPTEN__
  set_web_browser(std::make_shared<PageWebBrowser>());
#else
  set_web_browser(std::make_shared<SystemWebBrowser>());
#endif

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the desktop's own settings live in settings.json
  ImGui::StyleColorsDark();
  const float dp = std::max(1.0f, static_cast<float>(app->window_->drawable_size().y) / 720.0f);
  ImGui::GetStyle().ScaleAllSizes(dp);
  ImGui::GetStyle().FramePadding = ImVec2(10.0f * dp, 10.0f * dp);
  ImGui::GetStyle().FrameRounding = 6.0f * dp;
  auto fonts = load_fonts(std::round(22.0f * dp), error);
  if (!fonts) return nullptr;
  ImGui_ImplSDL2_InitForOpenGL(app->window_->sdl(), app->window_->context());
  ImGui_ImplOpenGL3_Init(kGlslVersion);
  app->imgui_ready_ = true;

  app->session_ = std::make_unique<GameSession>(options.session);
  const std::filesystem::path content = resolve_content_dir(options.session.content_dir);
  // The desktop's keyboard and gamepad bindings are shipped content: unreadable, no start.
  auto bindings = InputActionAsset::from_file(input_of(app->world()),
                                              content / "input" / "Desktop.inputactions");
  if (!bindings) {
    error = bindings.error();
    return nullptr;
  }
  app->looks_ = std::make_unique<LookLibrary>(content);
  app->models_ = std::make_unique<ModelLibrary>(content);
  app->renderer_ = std::make_unique<SceneRenderer>(*app->looks_, *app->models_);
  app->painter_ = std::make_unique<UiPainter>(*fonts);
  app->input_ = std::make_unique<InputMapper>(app->world(), std::move(bindings.value()));
  if (options.sound) app->audio_ = std::make_unique<AudioOutput>();
  app->settings_panel_ = std::make_unique<SettingsPanel>();
  app->settings_changed();
  app->messages_.show("settings", app->settings_message_, app->world().time());

  app->sync_screen();
  if (options.record) {
    // A hash every second of play at the window's pace; the ads' clock follows game time.
    constexpr std::uint32_t kHashEvery = 60;
    Recording start =
        recording_start(*app->session_, options.session, "window", options.first_scene, kHashEvery);
    app->record_file_ = options.record;
    app->clock_.emplace(app->world(), start.clock_start_ms);
    app->recorder_.emplace(app->world(), std::move(start));
  }
  if (auto loaded = app->world().scenes().load(options.first_scene); !loaded.ok()) {
    error = "the scene '" + options.first_scene + "' cannot be loaded: " + loaded.error();
    return nullptr;
  }
  return app;
}

DesktopApp::~DesktopApp() {
  if (window_) remember_window_place();
  set_web_browser(nullptr);
  if (recorder_ && record_file_)
    if (auto written = write_recording(*record_file_, recorder_->finish()); !written)
      Log::error(written.error());
  recorder_.reset();
  clock_.reset();
  // The game goes before the window it draws into; its sounds before the audio device.
  input_.reset();
  session_.reset();
  audio_.reset();
  settings_panel_.reset();
  painter_.reset();
  renderer_.reset();
  models_.reset();
  looks_.reset();
  if (imgui_ready_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
}

// Hands the current values to the parts that keep their own copy. The field of view and head bob
// are read afresh in `draw`, and the file is written by `draw_overlays`. Audio is null when sound
// is switched off.
void DesktopApp::settings_changed() {
  if (audio_ != nullptr) audio_->set_master_volume(settings_.master_volume);
  if (input_ != nullptr) input_->set_tuning({settings_.look_sensitivity, settings_.left_handed});
  if (painter_ != nullptr) painter_->set_change_marks(settings_.change_marks);
}

void DesktopApp::sync_screen() {
  const glm::ivec2 pixels = window_->drawable_size();
  Screen& screen = Screen::of(world());
  screen.size = glm::vec2(std::max(1, pixels.x), std::max(1, pixels.y));
  screen.player_field_of_view = settings_.field_of_view;
}

bool DesktopApp::frame(double dt) {
  sync_screen();
  const glm::vec2 pixels = Screen::of(world()).size;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdl(), &w, &h);
  // The desktop's own panel keeps the presses that land on it, judged by where each one lands
  // rather than by last frame's hover; under a full-screen ad it is not there to keep them.
  const bool panel_there = !ad_up();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    ImGui_ImplSDL2_ProcessEvent(&event);
    bool panels_own = false;
    // The panel is drawn in the picture's pixels; the window's points may be fewer.
    const float scale = w > 0 ? pixels.x / static_cast<float>(w) : 1.0f;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
      panels_own =
          panel_there && settings_panel_->covers(static_cast<float>(event.button.x) * scale,
                                                 static_cast<float>(event.button.y) * scale);
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP)
      panels_own = panel_there &&
                   settings_panel_->covers(event.tfinger.x * pixels.x, event.tfinger.y * pixels.y);
    follow_window_keys(event);
    if (!panels_own) input_->handle(event, pixels, glm::vec2(w, h));
    follow_lifecycle(event);
  }
  if (input_->quit()) quit_ = true;
  input_->before_frame();
  world().tick(dt);
  if (world().quit_requested() || stop_signal() != 0) quit_ = true;
  // However the game ends, the day is kept as the pause button keeps it.
  if (quit_ || to_background_) keep_the_day();
  to_background_ = false;
  // Twice a second: soon enough for the player, and what the disk refused is tried again
  // once it has room, though the game writes nothing meanwhile. The message stays up while
  // anything waits.
  constexpr int kFramesBetweenSaveChecks = 30;
  if (++frames_since_save_check_ >= kFramesBetweenSaveChecks) {
    frames_since_save_check_ = 0;
    messages_.show("unsaved", desktop::unsaved_message(session_->save_waiting()), world().time());
  }
  if (audio_ != nullptr) audio_->listen(world());
  draw();
  if (screenshot_wanted_) save_players_screenshot();
  window_->swap();
  return !quit_;
}

void DesktopApp::follow_window_keys(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return;
  switch (event.key.keysym.scancode) {
    case SDL_SCANCODE_F1:
      settings_panel_->toggle();
      break;
    case SDL_SCANCODE_F11:
      if (event.key.repeat == 0) toggle_fullscreen();
      break;
    case SDL_SCANCODE_F12:
      if (event.key.repeat == 0) screenshot_wanted_ = true;
      break;
    default:
      break;
  }
}

void DesktopApp::toggle_fullscreen() {
  // The window's size and place are those from before the whole screen, for coming back.
  if (!window_->fullscreen()) {
    windowed_ = {window_->size(), window_->position(), false};
    window_->set_fullscreen(true);
  } else {
    window_->set_fullscreen(false);
    // Not every desktop gives the window its size back by itself.
    window_->restore(windowed_.size, windowed_.position);
  }
  remember_window_place();
}

void DesktopApp::remember_window_place() {
  const bool fullscreen = window_->fullscreen();
  if (!fullscreen) windowed_ = {window_->size(), window_->position(), false};
  WindowPlace place = windowed_;
  place.fullscreen = fullscreen;
  if (settings_.window == place) return;
  settings_.window = place;
  save_settings(config_dir_, settings_);
}

void DesktopApp::save_players_screenshot() {
  screenshot_wanted_ = false;
  glm::ivec2 size;
  const std::vector<std::uint8_t> pixels = window_->read_pixels(size);
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int bytes) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(bytes));
      },
      &png, size.x, size.y, 4, pixels.data(), size.x * 4);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::optional<std::filesystem::path> folder = screenshot_folder();
  std::string message;
  if (!folder) {
    message = "The screenshot was not saved: neither XDG_DATA_HOME nor HOME is set.";
  } else if (png.empty()) {
    message = "The screenshot was not saved: the picture could not be made.";
  } else if (Result<std::filesystem::path> saved = save_new_screenshot(*folder, local, png)) {
    // The folder on a line of its own, so a path is not broken across lines.
    message = "Screenshot saved as " + saved.value().filename().string() + "\nin " +
              shown_path(saved.value().parent_path());
  } else {
    message = "The screenshot was not saved: " + saved.error();
  }
  Log::info(message);
  messages_.show("screenshot", std::move(message), world().time());
}

void DesktopApp::follow_lifecycle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_TERMINATING:
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      // The phone may end the game from the background without a word.
      to_background_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
      // Moves and sizes are kept as they come; they are written when the window closes.
      if ((event.window.event == SDL_WINDOWEVENT_MOVED ||
           event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
          !window_->fullscreen())
        windowed_ = {window_->size(), window_->position(), false};
      break;
    default:
      break;
  }
}

void DesktopApp::draw() {
  const glm::ivec2 pixels = window_->drawable_size();
  ViewSettings view;
  view.head_bob = settings_.head_bob ? 0.035f : 0.0f;
  renderer_->draw(world(), pixels, view);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // The UI is laid out in the picture's pixels. Where the window's points are fewer (a
  // high-density screen, a phone's browser at its pixel ratio), ImGui is given the pixels and
  // the pointer in them.
  if (const float scale = window_->pixel_scale(); scale != 1.0f) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    if (ImGui::IsMousePosValid(&io.MousePos))
      io.MousePos = ImVec2(io.MousePos.x * scale, io.MousePos.y * scale);
  }
  ImGui::NewFrame();
  const float dp = std::max(1.0f, static_cast<float>(pixels.y) / 720.0f);
  drawn_.clear();
  painter_->paint(world(), glm::vec2(pixels), dp, drawn_);
  draw_overlays();
  ImGui::Render();
  const ImDrawData* ui = ImGui::GetDrawData();
  draw_calls_ = renderer_->draw_calls();
  for (int i = 0; i < ui->CmdListsCount; ++i) draw_calls_ += ui->CmdLists[i]->CmdBuffer.Size;
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopApp::draw_overlays() {
  const float dp = std::max(1.0f, ImGui::GetIO().DisplaySize.y / 720.0f);
  // A full-screen ad, drawn with the game's UI, covers the desktop's own panels as well.
  if (ad_up()) return;
  if (settings_panel_->draw(settings_, world(), dp, drawn_)) {
    settings_changed();
    save_settings(config_dir_, settings_);
  }
  // The saves are first read when a shop opens, so what was set aside can grow after the start.
  if (std::string notice = session_->kept_aside_notice(); notice != kept_aside_shown_) {
    kept_aside_shown_ = notice;
    messages_.show("kept aside", std::move(notice), world().time());
  }
  messages_.draw(world().time(), dp, drawn_);
}

int DesktopApp::last_drawn_parts() const {
  return renderer_->drawn_parts();
}

bool DesktopApp::screenshot(const std::filesystem::path& file) {
  glm::ivec2 size;
  const std::vector<std::uint8_t> pixels = window_->read_pixels(size);
  std::error_code ec;
  // A failure here is not reported on its own; the write below then fails and logs it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (stbi_write_png(file.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) == 0) {
    Log::error("cannot write the screenshot " + file.string());
    return false;
  }
  return true;
}

bool DesktopApp::frame_at_wall_clock() {
  // Game time follows the wall clock in steps of at most a tenth of a second, so a stall
  // does not throw the player across the shop.
  const Uint64 now = SDL_GetPerformanceCounter();
  if (last_counter_ == 0) last_counter_ = now;
  double dt =
      static_cast<double>(now - last_counter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_counter_ = now;
  dt = std::clamp(dt, 1.0 / 240.0, 0.1);
  return frame(dt);
}

#ifdef __EMSCRIPTEN__
namespace {

// The page's animation frame: one game frame each; once the game has ended there are no more.
// The page hears of each frame drawn (its loading screen goes once the first is up).
void browser_frame(void* app) {
  if (!static_cast<DesktopApp*>(app)->frame_at_wall_clock()) emscripten_cancel_main_loop();
  EM_ASM(if (Module.onGameFrame) Module.onGameFrame(););
}

}  // namespace
#endif

int DesktopApp::run() {
  last_counter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The browser owns the loop and calls back once per animation frame; this does not return,
  // and the app lives on with the page.
  emscripten_set_main_loop_arg(browser_frame, this, 0, true);
#else
  while (frame_at_wall_clock()) {
  }
#endif
  return 0;
}

}  // namespace sk::desktop
