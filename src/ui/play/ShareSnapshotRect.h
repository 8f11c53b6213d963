#pragma once
// ShareSnapshotRect: the pixel rectangles the share panel reads from the screen: the polaroid
// strip of the game view and the framed picture as the panel shows it.
namespace tg {

struct ShareSnapshotRect {
    float x = 0;
    float y = 0;
    int width = 0;
    int height = 0;

    // A centred strip from the bottom of a W x H screen, 1.6163 times as tall as wide; wider
    // screens than 750 : 1334 lose their sides but keep a fifth of the extra width. Where that
    // leaves no strip that fits (landscape windows) it is the tallest strip of that shape.
    static ShareSnapshotRect Polaroid(int screenW, int screenH);
    // The picture of size (iw, ih) at anchored height iy on a canvas of (cw, ch), taken as
    // horizontally centred on the screen.
    static ShareSnapshotRect Picture(int screenW, int screenH, float cw, float ch, float iw,
                                     float ih, float iy);
};

}  // namespace tg
