// window_probe: the bare window the game's start-up, memory, frame and idle figures are set
// against. It opens an SDL2 window with an OpenGL 3.3 core context the way the game does, draws
// a few coloured cubes, presents the first frame and prints "first frame presented"; then it
// exits, or with --frames N draws N more frames (the cubes turning) paced to 60 a second, or
// until SIGTERM with --frames 0, and prints the median and 99th-percentile frame time.
//
//   window_probe [--size WxH] [--frames N]
#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// The one flag that ends the frame loop, set by the signal handler and by a window close seen in
// draw. A signal handler may write only a few kinds of object, and this type is one of them. The
// loop tests it between frames, so a frame already begun is finished and the clean-up in main
// still runs.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

constexpr int kFrameRate = 60;
constexpr int kCubes = 5;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 colour;
uniform mat4 transform;
out vec3 shade;
void main() {
    gl_Position = transform * vec4(position, 1.0);
    shade = colour;
})";

const char* kFragmentShader = R"(#version 330 core
in vec3 shade;
out vec4 colour;
void main() {
    colour = vec4(shade, 1.0);
})";

// A column-major 4 x 4 matrix.
using Matrix = std::array<float, 16>;

// Element (row r, column c) lives at c * 4 + r, and m starts zeroed because the sums accumulate in
// it. The product applies b to a vertex first and a second, so swapping the arguments changes the
// picture.
Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return m;
}

// A cube at (x, y, -z) turned by `angle` about two axes, seen through a perspective camera.
Matrix CubeTransform(float x, float y, float z, float angle, float aspect) {
    // The half angle is 0.5 radian, so the view spans 1 radian from top to bottom and f is about
    // 1.83. Dividing f by the aspect keeps cubes square: at 750x1334 the aspect is about 0.56 and
    // the x scale about 3.26.
    const float f = 1.0f / std::tan(0.5f), nearZ = 0.1f, farZ = 100.0f;
    const Matrix projection = {f / aspect,
                               0,
                               0,
                               0,
                               0,
                               f,
                               0,
                               0,
                               0,
                               0,
                               (farZ + nearZ) / (nearZ - farZ),
                               -1,
                               0,
                               0,
                               2 * farZ * nearZ / (nearZ - farZ),
                               0};
    const float c = std::cos(angle), s = std::sin(angle);
    const Matrix aboutY = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    const Matrix aboutX = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    const Matrix place = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, -z, 1};
    // Read from right to left: turn about y, then about x, then move, then project. Turning before
    // moving spins each cube about its own centre instead of swinging it round the camera.
    return Multiply(projection, Multiply(place, Multiply(aboutX, aboutY)));
}

// The 36 corners of a unit cube's triangles, position then colour, one colour a face.
std::vector<float> CubeVertices() {
    static constexpr float kFaces[6][3] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                           {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    std::vector<float> v;
    for (int f = 0; f < 6; ++f) {
        const float* n = kFaces[f];
        // The two axes across the face.
        float a[3], b[3];
        // For the normal (1, 0, 0) this gives a = (0, 0, 1) and b = (0, 1, 0). The absolute value
        // gives opposite faces the same axes, so their triangles wind opposite ways seen from
        // outside; drawing both relies on face culling staying off.
        for (int i = 0; i < 3; ++i) {
            a[i] = std::abs(n[(i + 1) % 3]);
            b[i] = std::abs(n[(i + 2) % 3]);
        }
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // Two triangles sharing the diagonal from corner 0 to corner 2. Six faces of six corners
        // make the 36 that glDrawArrays is told to draw.
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int k : order) {
            // Half a step along the normal and half along each axis: the first corner of the face
            // (1, 0, 0) is (0.5, -0.5, -0.5).
            for (int i = 0; i < 3; ++i)
                v.push_back(0.5f * (n[i] + corners[k][0] * a[i] + corners[k][1] * b[i]));
            // The small term in f tints a face apart from its opposite: faces 2 and 3 get a red of
            // about 0.37 and 0.40.
            v.push_back(0.3f + 0.7f * std::abs(n[0]) + 0.2f * f / 6.0f);
            v.push_back(0.3f + 0.7f * std::abs(n[1]));
            v.push_back(0.3f + 0.7f * std::abs(n[2]));
        }
    }
    return v;
}

GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) std::fprintf(stderr, "window_probe: a shader did not compile\n");
    return s;
}

// Nearest rank on a sorted copy, without interpolation: of 100 values, q = 0.99 gives 98.01 + 0.5,
// cut to index 98, the second largest. The empty check also keeps size() - 1 from wrapping round.
double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    // With frames at -1 the program ends after the first frame; 0 means no limit.
    int width = 750, height = 1334, frames = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--size" && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
            std::fprintf(stderr, "window_probe: --size expects WxH\n");
            return 2;
        }
        // Negative numbers and text that is no number both become 0, which runs until stopped.
        if (arg == "--frames") frames = std::max(0, std::atoi(argv[i + 1]));
    }
    // Installed before SDL_Init, since SDL puts in its own handlers where it finds the default
    // ones. The startup bench stops an idle run with SIGTERM and accepts only an exit status of 0,
    // so the signal must lead to a normal return.
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_probe: SDL video could not start: %s\n", SDL_GetError());
        return 1;
    }
    // These attributes are read when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("window_probe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "window_probe: no OpenGL 3.3 window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);

    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
    glLinkProgram(program);
    const GLint transform = glGetUniformLocation(program, "transform");
    const std::vector<float> vertices = CubeVertices();
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    // The core profile needs a bound vertex array before attributes can be set up, and each
    // attribute pointer records the buffer bound at that moment.
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_DEPTH_TEST);

    int drawW = width, drawH = height;
    // On a high-density display the drawable has more pixels than the window's nominal size, and
    // glViewport counts pixels.
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    const float aspect = static_cast<float>(drawW) / static_cast<float>(std::max(drawH, 1));
    auto draw = [&](float t) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) g_stop = 1;
        glViewport(0, 0, drawW, drawH);
        glClearColor(0.45f, 0.7f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glBindVertexArray(vao);
        for (int i = 0; i < kCubes; ++i) {
            // The cubes run diagonally from (-0.8, 0.6) to (0.8, -0.6), at depths 4 and 5 in turn,
            // each 0.7 radian ahead of the one before.
            const Matrix m = CubeTransform(-0.8f + 0.4f * static_cast<float>(i),
                                           0.6f - 0.3f * static_cast<float>(i),
                                           4.0f + static_cast<float>(i % 2), t + 0.7f * i, aspect);
            glUniformMatrix4fv(transform, 1, GL_FALSE, m.data());
            glDrawArrays(GL_TRIANGLES, 0, 36);
        }
        SDL_GL_SwapWindow(window);
        // Waits for the drawing to complete, so the marker line and the frame times include it and
        // not just the queuing of commands.
        glFinish();
    };

    draw(0);
    std::printf("first frame presented\n");
    // Standard output to a pipe is fully buffered; without the flush the marker would reach
    // startup only at exit and be timed late.
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kFrameRate));
    auto due = Clock::now();
    for (int i = 0; frames >= 0 && (frames == 0 || i < frames) && !g_stop; ++i) {
        const auto start = Clock::now();
        // The angle follows the frame count, not the clock: one radian per 60 frames, however long
        // they take.
        draw(static_cast<float>(i) / kFrameRate);
        // Taken before the sleep, so the figures hold the work of a frame and not its pacing.
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Paced as the game paces itself; an off-screen swap takes swap interval 1 and still
        // returns at once, so the sleep runs whatever the driver said.
        due += period;
        // Deadlines advance by a fixed period, so small oversleeps do not add up. A late frame
        // restarts the schedule: after one of 40 ms the next deadline counts from now, with no
        // burst of frames to catch up.
        if (Clock::now() < due)
            std::this_thread::sleep_until(due);
        else
            due = Clock::now();
    }
    if (!times.empty())
        std::printf("window_probe: %zu frames, median %.2f ms, p99 %.2f ms\n", times.size(),
                    Percentile(times, 0.5), Percentile(times, 0.99));
    // GL objects are deleted while their context is still current.
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
