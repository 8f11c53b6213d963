// The buildings of every tier: what the board and the previews rely on, and that tiers are
// told apart and stay on their tile.
#include <gtest/gtest.h>

#include <string>

#include "content/Buildings.h"
#include "content/TileSlab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class BuildingsTest : public test::EngineFixture {
protected:
    GameObject* Anchor(const std::string& name = "Anchor") { return GameObject::Create(name); }
};

const Country kCountries[] = {Country::Egypt, Country::USA, Country::China};

// BuildTierModel puts the building's renderer on the anchor itself and the lit parts on a child
// named NIGHT_LIGHT. The ASSERT checks guard the pointers used right after them; a failed one
// leaves the whole test, so later tiers and countries go unchecked.
TEST_F(BuildingsTest, EveryTierAboveZeroHasAColouredBuildingAndNightLights) {
    for (Country c : kCountries) {
        for (int tier = 1; tier <= MaxBuildingTier(c); ++tier) {
            std::string what = std::string(CountryName(c)) + " tier " + std::to_string(tier);
            GameObject* anchor = Anchor();
            BuildTierModel(c, tier, anchor->transform());
            auto* body = anchor->GetComponent<MeshRenderer>();
            ASSERT_NE(body, nullptr) << what;
            ASSERT_NE(body->mesh(), nullptr) << what;
            EXPECT_GT(body->mesh()->triangleCount(), 0) << what;
            ASSERT_NE(body->sharedMaterial(), nullptr) << what;
            EXPECT_TRUE(body->sharedMaterial()->HasProperty("_Color")) << what;
            EXPECT_EQ(body->sharedMaterial()->GetColor("_Color"), Color::White()) << what;
            Transform* lights = anchor->transform()->Find("NIGHT_LIGHT");
            ASSERT_NE(lights, nullptr) << what;
            // A NIGHT_LIGHT child that the build creates starts switched off; one that was already
            // there keeps its state, as a later test shows.
            EXPECT_FALSE(lights->gameObject()->activeSelf())
                << what << ": lights wait for the night";
            auto* glow = lights->gameObject()->GetComponent<MeshRenderer>();
            ASSERT_NE(glow, nullptr) << what;
            EXPECT_GT(glow->mesh()->triangleCount(), 0) << what << " has nothing lit at night";
            Destroy(anchor);
        }
    }
}

TEST_F(BuildingsTest, TierZeroAndUnknownTiersAddNothing) {
    struct Case {
        Country country;
        int tier;
        bool logs;
    };
    // The logged tiers are one past each country's last: 14 after Egypt's 13, 15 after USA's 14,
    // 16 after China's 15. Tier 0 and negative tiers are silent, while Country::None logs even for
    // tier 1.
    const Case cases[] = {{Country::Egypt, 0, false}, {Country::USA, 0, false},
                          {Country::Egypt, 14, true}, {Country::USA, 15, true},
                          {Country::China, 16, true}, {Country::None, 1, true},
                          {Country::China, -3, false}};
    for (const auto& c : cases) {
        // Must come before the build, or a "no tier" message from an earlier case would still be
        // found in a case that expects silence.
        Debug::ClearRecent();
        GameObject* anchor = Anchor();
        BuildTierModel(c.country, c.tier, anchor->transform());
        EXPECT_EQ(anchor->GetComponent<MeshRenderer>(), nullptr) << c.tier;
        EXPECT_EQ(anchor->transform()->childCount(), 0) << c.tier;
        EXPECT_EQ(Debug::RecentContains("no tier"), c.logs) << c.tier;
    }
    // Tier 3 exists for Egypt, so the null anchor is the only reason for this call to stop early.
    BuildTierModel(Country::Egypt, 3, nullptr);  // no anchor: nothing to do, no crash
}

TEST_F(BuildingsTest, UsesTheAnchorsOwnNightLightChildAndLayer) {
    GameObject* anchor = Anchor();
    anchor->SetLayer(LayerMask::kUIBlock);
    GameObject* existing = GameObject::Create("NIGHT_LIGHT", anchor->transform());
    // Active is the opposite of what a newly created child gets, so a build that reset the state
    // would show up below.
    existing->SetActive(true);
    BuildTierModel(Country::China, 6, anchor->transform());
    ASSERT_EQ(anchor->transform()->childCount(), 1) << "no second NIGHT_LIGHT";
    EXPECT_EQ(anchor->transform()->GetChild(0)->gameObject(), existing);
    EXPECT_TRUE(existing->activeSelf()) << "its on/off state is the caller's";
    EXPECT_NE(existing->GetComponent<MeshRenderer>(), nullptr);
    // The test sets the layer on the anchor alone, and the child has to end up on the same one.
    EXPECT_EQ(existing->layer(), LayerMask::kUIBlock);
}

TEST_F(BuildingsTest, BlocksShareMeshesButNotMaterials) {
    GameObject* a = Anchor("A");
    GameObject* b = Anchor("B");
    BuildTierModel(Country::USA, 7, a->transform());
    BuildTierModel(Country::USA, 7, b->transform());
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    // Both blocks point to the very same mesh object, so editing a mesh in place would change
    // every block that shares it.
    EXPECT_EQ(ra->mesh(), rb->mesh());
    // Compared before material() is called below, so the difference comes from the build and not
    // from that call.
    EXPECT_NE(ra->sharedMaterial(), rb->sharedMaterial());
    ra->material()->SetColor("_Color", {1, 0.3f, 0.3f, 1});
    EXPECT_EQ(rb->sharedMaterial()->GetColor("_Color"), Color::White())
        << "tinting one block leaves the other";
}

TEST_F(BuildingsTest, BuildingsStayOnTheirTileAndTiersDifferInShape) {
    for (Country c : kCountries) {
        // Starting from zero makes the first tier's change equal to its full size, so it is held
        // to the same minimum as the others.
        Vec3 previous{0};
        float tallest = 0;
        for (int tier = 1; tier <= MaxBuildingTier(c); ++tier) {
            std::string what = std::string(CountryName(c)) + " tier " + std::to_string(tier);
            GameObject* anchor = Anchor();
            BuildTierModel(c, tier, anchor->transform());
            Bounds bounds = anchor->GetComponent<MeshRenderer>()->mesh()->bounds();
            Bounds lights = anchor->transform()
                                ->Find("NIGHT_LIGHT")
                                ->gameObject()
                                ->GetComponent<MeshRenderer>()
                                ->mesh()
                                ->bounds();
            // The lights join the box before the limits are checked, so lit parts may not stick
            // out over the tile's edge either.
            bounds.Encapsulate(lights);
            // The footprint is measured from the anchor's origin, so x and z may each run from
            // -half to half. Height has no upper limit here, and the floor check allows 0.005 of
            // slack.
            const float half = TileSlab::kSize / 2;
            EXPECT_GE(bounds.min.x, -half) << what;
            EXPECT_LE(bounds.max.x, half) << what;
            EXPECT_GE(bounds.min.z, -half) << what;
            EXPECT_LE(bounds.max.z, half) << what;
            EXPECT_GE(bounds.min.y, -0.005f) << what << " sinks into its tile";
            Vec3 size = bounds.size();
            // Compares box dimensions only, between neighbouring tiers. Going from (0.5, 0.40,
            // 0.5) to (0.5, 0.42, 0.5) is a change of 0.02 and fails, even if the shapes inside
            // the boxes differ. A tier may also be smaller than the one before it.
            float change = glm::length(size - previous);
            EXPECT_GT(change, 0.03f) << what << " is the size of the tier below it";
            previous = size;
            tallest = std::max(tallest, size.y);
            Destroy(anchor);
        }
        // After the loop, previous holds the last tier's size. If the tallest tier is 1.0 high,
        // the last one must be over 0.95.
        EXPECT_GT(previous.y, 0.95f * tallest)
            << CountryName(c) << ": the last landmark is among the tallest";
    }
}

TEST_F(BuildingsTest, FirstTiersAreSmallAndLandmarksLarge) {
    // Gives the volume of the building's bounding box, not of the solid mesh, and leaves out the
    // night lights. The size is copied out before the anchor is destroyed.
    auto volume = [&](Country c, int tier) {
        GameObject* anchor = Anchor();
        BuildTierModel(c, tier, anchor->transform());
        Vec3 s = anchor->GetComponent<MeshRenderer>()->mesh()->bounds().size();
        Destroy(anchor);
        return s.x * s.y * s.z;
    };
    struct Case {
        Country country;
        int landmarks[3];
    };
    // The last landmark in each row is also that country's highest tier, so a change to the tier
    // count affects this table as well.
    const Case cases[] = {
        {Country::Egypt, {8, 11, 13}}, {Country::USA, {9, 12, 14}}, {Country::China, {10, 13, 15}}};
    for (const auto& c : cases) {
        float first = volume(c.country, 1);
        // A factor of 8 is what doubling all three sides gives: 2 * 2 * 2.
        for (int t : c.landmarks)
            EXPECT_GT(volume(c.country, t), 8 * first)
                << CountryName(c.country) << " landmark " << t;
    }
}

// A plain TEST without the engine fixture, since only names and numbers are looked up.
TEST(CountryNameTest, ParsesTheCommandLineNames) {
    struct Case {
        const char* text;
        Country expected;
    };
    // Case is ignored, but the rest must match exactly: dots and a trailing space are not
    // stripped. "None" gives the same result as an unknown name, so a caller can't tell the two
    // apart.
    const Case cases[] = {{"Egypt", Country::Egypt}, {"usa", Country::USA},
                          {"CHINA", Country::China}, {"U.S.A", Country::None},
                          {"", Country::None},       {"None", Country::None},
                          {"egypt ", Country::None}};
    for (const auto& c : cases) EXPECT_EQ(CountryFromName(c.text), c.expected) << c.text;
    // These limits also fix the first out-of-range tiers used in
    // TierZeroAndUnknownTiersAddNothing, so the two must change together.
    EXPECT_EQ(MaxBuildingTier(Country::Egypt), 13);
    EXPECT_EQ(MaxBuildingTier(Country::USA), 14);
    EXPECT_EQ(MaxBuildingTier(Country::China), 15);
}

}  // namespace
}  // namespace tg
