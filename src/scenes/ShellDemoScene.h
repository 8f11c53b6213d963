#pragma once
// ShellDemoScene: a small scene that shows the application shell on its own - the generic
// pop-up with its sounds, a music track, and the language list switching every label.
// `terraglob --scene ShellDemo`.
namespace tg {

inline constexpr const char* kShellDemoScene = "ShellDemo";
void BuildShellDemoScene();

}  // namespace tg
