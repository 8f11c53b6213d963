#pragma once
// Screen: the size of the drawing surface in pixels (the window, or --size when headless).
namespace tg {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int w, int h) {
        s_width = w > 0 ? w : 1;
        s_height = h > 0 ? h : 1;
    }

private:
    static inline int s_width = 750;
    static inline int s_height = 1334;
};

}  // namespace tg
