// Materials: named colours, private copies per renderer, and fading through tweens.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Checks how materials keep their colours and who shares them: colours are stored by name, a clone
// goes its own way, and a renderer's material() splits off a private copy while sharedMaterial()
// keeps pointing at the common one. The fade test runs engine time forward to watch a tween change
// the alpha.
class MaterialTest : public test::EngineFixture {};

TEST_F(MaterialTest, NamedColoursReadBackWhatWasSet) {
    auto m = Material::Create(ShaderKind::Lit, {0.5f, 0.4f, 0.3f, 1}, "Sand");
    EXPECT_TRUE(m->HasProperty("_Color"));
    EXPECT_TRUE(m->HasProperty("_TintColor"));
    EXPECT_FALSE(m->HasProperty("_Glow"));
    m->SetColor("_Glow", {1, 1, 0, 1});
    EXPECT_TRUE(m->HasProperty("_Glow"));
    EXPECT_EQ(m->GetColor("_Glow"), (Color{1, 1, 0, 1}));
    // The tint and the main colour are separate entries, so setting one leaves the other as
    // created.
    m->SetColor("_TintColor", {0.2f, 0.2f, 0.2f, 1});
    EXPECT_EQ(m->tintColor(), (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(m->GetColor("_Color"), (Color{0.5f, 0.4f, 0.3f, 1}));
    // Reading a name that was never set gives black, so HasProperty() is the way to tell it from a
    // stored black.
    EXPECT_EQ(m->GetColor("_Nothing"), Color::Black());
    auto copy = m->Clone();
    copy->SetColor({1, 0, 0, 1});
    EXPECT_EQ(m->color(), (Color{0.5f, 0.4f, 0.3f, 1}));
    EXPECT_EQ(copy->GetColor("_Glow"), (Color{1, 1, 0, 1}));
}

TEST_F(MaterialTest, RendererMaterialIsPrivateSharedMaterialIsNot) {
    auto shared = Material::Create(ShaderKind::Lit, Color::White());
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    a->material()->SetColor({1, 0, 0, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), Color::White()) << "tinting A leaves B alone";
    EXPECT_EQ(shared->color(), Color::White());
    // A new copy on each call would lose the tint set through an earlier one.
    Material* own = a->material();
    EXPECT_EQ(a->material(), own) << "the private copy is made once";
    b->sharedMaterial()->SetColor({0, 0, 1, 1});
    EXPECT_EQ(shared->color(), (Color{0, 0, 1, 1}));
}

TEST_F(MaterialTest, FadeTweensTheAlphaAndBlendsWhileBelowOne) {
    auto* r = GameObject::Create("Ghost")->AddComponent<MeshRenderer>();
    r->SetMaterial(Material::Create(ShaderKind::Lit, Color::White()));
    EXPECT_FALSE(r->sharedMaterial()->IsBlended());
    // Going from 1 to 0 in 0.5 s, the alpha is 0.5 after 0.25 s; the tolerance of 0.05 allows for
    // 0.025 s of frame timing. The second run reaches 0.55 s, past the end, where the value is
    // exact.
    Tween::Fade(r, 0.0f, 0.5f, Ease::Linear);
    RunFor(0.25);
    EXPECT_NEAR(r->GetAlpha(), 0.5f, 0.05f);
    EXPECT_TRUE(r->sharedMaterial()->IsBlended());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(r->GetAlpha(), 0.0f);
    // Straight on a material too.
    auto m = Material::Create(ShaderKind::Unlit, Color::White());
    // The tween gets a plain pointer, so m has to stay alive while it runs.
    Tween::Fade(m.get(), 0.25f, 0.1f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(m->GetAlpha(), 0.25f);
}

}  // namespace
}  // namespace tg
