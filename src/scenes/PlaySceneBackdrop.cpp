/*
 * Builds the day-and-night backdrop of the play scene as animation clips. A table of light moments
 * over 24 hours is turned into one curve per colour channel, and the clips drive the sun, the
 * ambient light, the sky, the fog and the tint of sky and sea. Build gathers the sun and the
 * scenery under one root, because the clips find their targets by path from there, then hands the
 * clips, islands, fireworks and camera effects to the BackgroundManager. The islands come from
 * MakeIslands and must exist before Build is called.
 */
#include "scenes/PlaySceneBackdrop.h"

#include <memory>
#include <string>

#include "content/BoardIsland.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "world/BackgroundManager.h"
#include "world/DayNightAniEvent.h"

namespace tg {
namespace {

// The light of one moment of the day.
struct Moment {
    // Doubles as the key's time in the clip, in seconds from 0 to 24.
    float hour;
    Color sun;
    float sunIntensity;
    // The horizon colour also becomes the fog colour, so distant things fade into the sky behind
    // them; the tint goes to both the sky and the sea material.
    Color ambient, skyTop, horizon, tint;
};

// A country's day: the same hours everywhere, Egypt a little warmer and China a little rosier
// at dusk. Night is a mood, not a blackout: a cool, strong moon keeps the board's contrast at
// about three quarters of noon's so neighbouring tiers still read; the navy sky and sea and the
// lit windows say it is night.
std::vector<Moment> DayOf(int country) {
    const Color night{0.64f, 0.7f, 0.92f, 1};
    const Color nightTint{0.45f, 0.5f, 0.72f, 1};
    // Indexes follow Country: 2 is the rosy dusk, 0 the warm one, and every other value gets the
    // middle shade.
    const Color dusk = country == 2   ? Color{1.0f, 0.55f, 0.6f, 1}
                       : country == 0 ? Color{1.0f, 0.62f, 0.35f, 1}
                                      : Color{1.0f, 0.6f, 0.45f, 1};
    const Color day{1.0f, 0.96f, 0.88f, 1};
    const Color skyDay{0.36f, 0.6f, 0.88f, 1}, horizonDay{0.8f, 0.9f, 0.97f, 1};
    const Color skyNight{0.04f, 0.06f, 0.16f, 1}, horizonNight{0.12f, 0.16f, 0.3f, 1};
    // The zero hour here and in the next two moments is a placeholder; the loop below stamps the
    // real hour on each copy.
    const Moment nightM{0,        night,        0.85f,    {0.28f, 0.32f, 0.5f, 1},
                        skyNight, horizonNight, nightTint};
    const Moment dayM{0, day, 0.95f, {0.52f, 0.55f, 0.62f, 1}, skyDay, horizonDay, Color::White()};
    // Serves both morning and evening, with the dusk colour as sun and as horizon, so a country's
    // dawn has the same shade as its dusk.
    const Moment twilight{0,
                          dusk,
                          0.6f,
                          {0.42f, 0.36f, 0.42f, 1},
                          {0.3f, 0.32f, 0.55f, 1},
                          dusk,
                          {0.85f, 0.7f, 0.7f, 1}};
    std::vector<Moment> moments;
    // Hours must stay in ascending order from 0 to 24, and the first and last entries must be the
    // same moment: the clip loops, and a difference between them would show as a jump at midnight.
    for (auto [hour, m] : {std::pair{0.f, nightM},
                           {5.f, nightM},
                           {6.5f, twilight},
                           {8.f, dayM},
                           {17.f, dayM},
                           {18.5f, twilight},
                           {20.f, nightM},
                           {24.f, nightM}}) {
        m.hour = hour;
        moments.push_back(m);
    }
    return moments;
}

// The member pointer picks which colour of a Moment is read, so one routine serves sun, ambient,
// sky and tint. Alpha gets no curve and keeps whatever value the target has.
void SetColorCurves(AnimationClip& clip, const std::string& path, const std::string& property,
                    const std::vector<Moment>& day, Color Moment::*field) {
    const char* channels[3] = {".r", ".g", ".b"};
    for (int c = 0; c < 3; ++c) {
        AnimationCurve curve;
        for (const Moment& m : day) {
            const Color& color = m.*field;
            curve.AddKey(m.hour, c == 0 ? color.r : c == 1 ? color.g : color.b);
        }
        clip.SetCurve(path, property + channels[c], curve);
    }
}

std::shared_ptr<AnimationClip> DayNightClip(const std::string& name, int country,
                                            DayNightAniEvent* events) {
    auto clip = std::make_shared<AnimationClip>(name, WrapMode::Loop);
    const std::vector<Moment> day = DayOf(country);
    // Paths start at the object that holds the Animation. An empty path means that object itself,
    // so renaming or reparenting the sun or the scenery breaks the match.
    SetColorCurves(*clip, "Directional Light", "light.color", day, &Moment::sun);
    AnimationCurve intensity;
    for (const Moment& m : day) intensity.AddKey(m.hour, m.sunIntensity);
    clip->SetCurve("Directional Light", "light.intensity", intensity);
    SetColorCurves(*clip, "", "ambientLight", day, &Moment::ambient);
    SetColorCurves(*clip, "", "skyTopColor", day, &Moment::skyTop);
    SetColorCurves(*clip, "", "skyHorizonColor", day, &Moment::horizon);
    SetColorCurves(*clip, "", "fogColor", day, &Moment::horizon);
    SetColorCurves(*clip, "Scenery/Sky", "material._TintColor", day, &Moment::tint);
    SetColorCurves(*clip, "Scenery/Sea", "material._TintColor", day, &Moment::tint);
    clip->SetLength(24.0f);
    // The callbacks hold a Ref and test it before use, since the shared clip can outlive the
    // component.
    Ref<DayNightAniEvent> receiver = events;
    // With one second to an hour, the hour constant is the event time as it stands. Dawn at 7
    // falls between the twilight key at 6.5 and the day key at 8, so the block lights go off while
    // the sky is still brightening.
    clip->AddEvent(
        {static_cast<float>(BackgroundManager::kDawnHour), "SetOffBlockLight", [receiver] {
             if (receiver) receiver->SetOffBlockLight();
         }});
    clip->AddEvent(
        {static_cast<float>(BackgroundManager::kDuskHour), "SetOnBlockLight", [receiver] {
             if (receiver) receiver->SetOnBlockLight();
         }});
    return clip;
}

// Rockets of sparks rising round the board, one effect a child.
GameObject* MakeFireworks(Transform* parent) {
    GameObject* root = GameObject::Create("Firework", parent);
    const Vec3 spots[4] = {{-4, 5, 3}, {4, 6, 3}, {-3, 7, -4}, {3, 5.5f, -4}};
    const Color colors[4][2] = {{{1, 0.8f, 0.3f, 1}, {1, 0.4f, 0.3f, 1}},
                                {{0.5f, 0.8f, 1, 1}, {1, 1, 1, 1}},
                                {{1, 0.45f, 0.7f, 1}, {1, 0.85f, 0.4f, 1}},
                                {{0.6f, 1, 0.6f, 1}, {0.4f, 0.7f, 1, 1}}};
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("Burst_" + std::to_string(i), root->transform());
        go->transform()->SetLocalPosition(spots[i]);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Length and start are staggered by index: burst 0 fires at 0 s in a 1.6 s cycle, burst 3
        // at 0.3 s in a 2.2 s cycle.
        ps->duration = 1.6f + 0.2f * static_cast<float>(i);
        ps->rateOverTime = 0;
        ps->bursts = {{0.1f * static_cast<float>(i), 60}};
        ps->shape = ParticleShape::Sphere;
        ps->shapeRadius = 0.2f;
        ps->startSpeed = {2.5f, 4.5f};
        ps->startLifetime = {0.9f, 1.4f};
        ps->startSize = {0.14f, 0.26f};
        ps->startColor = colors[i][0];
        ps->startColor2 = colors[i][1];
        ps->gravity = {0, -2.5f, 0};
        ps->drag = 0.8f;
    }
    // The root starts inactive, so no burst plays until something activates it.
    root->SetActive(false);
    return root;
}

}  // namespace

// The array index is the Country value, the order Build passes on to the manager.
std::array<GameObject*, 3> PlaySceneBackdrop::MakeIslands(Transform* boardRoot) {
    std::array<GameObject*, 3> islands{};
    for (int c = 0; c < 3; ++c)
        islands[static_cast<std::size_t>(c)] =
            BoardIsland::Create(static_cast<Country>(c), boardRoot);
    return islands;
}

BackgroundManager* PlaySceneBackdrop::Build(const std::array<GameObject*, 3>& islands, Light* sun,
                                            Transform* scenery, Camera* camera) {
    GameObject* backdrop = GameObject::Create("Backdrop");
    backdrop->SetActive(false);  // wakes once its parts are set
    // The sun and the scenery may be null; the move is then skipped and the rest is still built.
    if (sun) sun->transform()->SetParent(backdrop->transform(), true);
    if (scenery) scenery->SetParent(backdrop->transform(), true);
    auto* events = backdrop->AddComponent<DayNightAniEvent>();
    auto* animation = backdrop->AddComponent<Animation>();
    auto* manager = backdrop->AddComponent<BackgroundManager>();
    manager->_baseCubeObj = islands;
    // Clips 0 to 2 use the palette of the country with the same index; clip 3 has no country of
    // its own and borrows palette 1.
    for (std::size_t i = 0; i < manager->_dayNightAniName.size(); ++i)
        animation->AddClip(
            DayNightClip(manager->_dayNightAniName[i], i == 3 ? 1 : static_cast<int>(i), events));
    manager->_dayNightAni = animation;
    manager->_aniEvent = events;
    manager->_fireworkObj = MakeFireworks(backdrop->transform());
    manager->_dirLight = sun;
    if (camera) {
        GameObject* eye = camera->gameObject();
        // A colour grade already on the camera is reused, so the picture isn't graded twice. Slot
        // 0 holds the grade and slot 1 the bloom; without a camera neither slot is assigned here.
        manager->_postProcess[0] = eye->GetComponent<ColorGradeEffect>();
        if (!manager->_postProcess[0])
            manager->_postProcess[0] = eye->AddComponent<ColorGradeEffect>();
        manager->_postProcess[1] = eye->AddComponent<BloomEffect>();
    }
    backdrop->SetActive(true);
    return manager;
}

}  // namespace tg
