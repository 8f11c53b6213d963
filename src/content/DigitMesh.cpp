/*
 * Draws a number as boxes: AddNumber splits it into decimal digits, asks Segments which bars each
 * digit needs, and adds those bars to the builder in a centred row.
 */
#include "content/DigitMesh.h"

#include <string>

namespace tg {

// Bit s stands for bar s in AddNumber's table, so both must keep the order a to g. The digit 4 is
// 0x66, bits 1, 2, 5 and 6: b, c, f and g. Anything outside 0 to 9 gives no bars.
int DigitMesh::Segments(int digit) {
    //                           0     1     2     3     4     5     6     7     8     9
    static const int kMasks[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return digit >= 0 && digit <= 9 ? kMasks[digit] : 0;
}

void DigitMesh::AddNumber(MeshBuilder& b, int number, const Vec3& center, float h) {
    // Negative numbers are drawn as 0, so the text holds digits only.
    std::string text = std::to_string(number < 0 ? 0 : number);
    float w = h * 0.55f, t = h * 0.14f, gap = h * 0.22f, depth = t * 0.6f;
    // With h = 1, two digits take 2 * 0.55 + 0.22 = 1.32, and their centres fall at -0.385 and
    // 0.385.
    float total = static_cast<float>(text.size()) * w + static_cast<float>(text.size() - 1) * gap;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int mask = Segments(text[i] - '0');
        float cx = center.x - total / 2 + w / 2 + static_cast<float>(i) * (w + gap);
        // Segment boxes: a top, b top right, c bottom right, d bottom, e bottom left,
        // f top left, g middle.
        struct Bar {
            float x, y, sx, sy;
        };
        const Bar bars[7] = {
            {0, h / 2 - t / 2, w, t},
            {w / 2 - t / 2, h / 4, t, h / 2},
            {w / 2 - t / 2, -h / 4, t, h / 2},
            {0, -h / 2 + t / 2, w, t},
            {-w / 2 + t / 2, -h / 4, t, h / 2},
            {-w / 2 + t / 2, h / 4, t, h / 2},
            {0, 0, w, t},
        };
        for (int s = 0; s < 7; ++s)
            if (mask & (1 << s))
                b.Box({cx + bars[s].x, center.y + bars[s].y, center.z},
                      {bars[s].sx, bars[s].sy, depth});
    }
}

}  // namespace tg
