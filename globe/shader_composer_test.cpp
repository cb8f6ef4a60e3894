/*
 * Checks composed programs by their source text and shader lists; nothing is compiled, so no
 * graphics context is needed. The composer tests make a fresh state set, obtain its composer and
 * read back the generated main stages or the function order after each change. The state set owns
 * the composer, so the raw composer pointers are good while the local state set lives. The last
 * test covers the lighting switch, which works without a composer.
 */
#include <gtest/gtest.h>

#include "globe/shader_composer.h"

namespace {

using globe::ShaderComposer;
using globe::ShaderLocation;

// Stops after two shaders because the injected functions follow and have the same stage types; a
// longer search could return one of their sources. The program must exist. With no match the
// result is empty, so a later find() gives npos.
std::string mainStage(const ShaderComposer* composer, osg::Shader::Type type) {
  const osg::Program* program = composer->getProgram();
  // The main stages are the program's first two shaders.
  for (unsigned i = 0; i < 2 && i < program->getNumShaders(); ++i)
    if (program->getShader(i)->getType() == type) return program->getShader(i)->getShaderSource();
  return "";
}

TEST(ShaderComposer, OnePerStateSetWithTheBuiltIns) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  // A lookup must not create a composer, so this has to come before the first getOrCreate().
  EXPECT_EQ(ShaderComposer::get(state.get()), nullptr);
  ShaderComposer* composer = ShaderComposer::getOrCreate(state.get());
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(ShaderComposer::getOrCreate(state.get()), composer);
  EXPECT_EQ(ShaderComposer::get(state.get()), composer);
  EXPECT_EQ(ShaderComposer::getOrCreate(nullptr), nullptr);
  EXPECT_TRUE(composer->hasFunction("oe_lighting_vertex"));
  EXPECT_TRUE(composer->hasFunction("oe_lighting_fragment"));
  EXPECT_EQ(state->getAttribute(osg::StateAttribute::PROGRAM), composer->getProgram());
  const std::string fragment = mainStage(composer, osg::Shader::FRAGMENT);
  // With no layer asked for, the colour starts white and no blend call is written. The last check
  // of this test shows that the marker itself was replaced, not just added to.
  EXPECT_NE(fragment.find("vec4 color = vec4(1.0);"), std::string::npos);
  EXPECT_EQ(fragment.find("globe_blendLayer(color"), std::string::npos);
  EXPECT_NE(fragment.find("oe_lighting_fragment(color);"), std::string::npos);
  EXPECT_EQ(fragment.find("@CALLS@"), std::string::npos);
}

TEST(ShaderComposer, FunctionsRunByPriorityThenInjectionOrder) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  ShaderComposer* composer = ShaderComposer::getOrCreate(state.get());
  // The same body can serve all four functions because the text is never compiled; the calls are
  // written from the names given to setFunction().
  const std::string body = "void f(inout vec4 v) {}";
  // Injected first but with the highest priority, so it must come last. The next two tie at 1.0
  // and keep their injection order, and the built-in at 0 precedes them all.
  composer->setFunction("late", body, ShaderLocation::FragmentLighting, 2.0f);
  composer->setFunction("first", body, ShaderLocation::FragmentLighting, 1.0f);
  composer->setFunction("second", body, ShaderLocation::FragmentLighting, 1.0f);
  composer->setFunction("setup", body, ShaderLocation::VertexView, 1.0f);
  EXPECT_EQ(composer->functionOrder(ShaderLocation::FragmentLighting),
            (std::vector<std::string>{"oe_lighting_fragment", "first", "second", "late"}));
  EXPECT_EQ(composer->functionOrder(ShaderLocation::VertexView),
            (std::vector<std::string>{"oe_lighting_vertex", "setup"}));
  const std::string fragment = mainStage(composer, osg::Shader::FRAGMENT);
  // The position in the text is the calling order. Searching for "first(color);" finds the call
  // and not the prototype, which has "inout vec4" inside its brackets.
  const auto a = fragment.find("first(color);"), b = fragment.find("second(color);"), c = fragment.find("late(color);");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(fragment.find("void late(inout vec4 color);"), std::string::npos);
  EXPECT_NE(mainStage(composer, osg::Shader::VERTEX).find("setup(vertexView);"), std::string::npos);
}

TEST(ShaderComposer, ReplacingAndRemovingByName) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  ShaderComposer* composer = ShaderComposer::getOrCreate(state.get());
  const osg::Program* before = composer->getProgram();
  composer->setFunction("oe_lighting_vertex", "void oe_lighting_vertex(inout vec4 v) {}", ShaderLocation::VertexView,
                        1.0f);
  // A rebuild allocates the new program while the composer still holds the old one, so the two
  // addresses cannot be equal.
  EXPECT_NE(composer->getProgram(), before);
  EXPECT_EQ(state->getAttribute(osg::StateAttribute::PROGRAM), composer->getProgram());
  EXPECT_EQ(composer->functionOrder(ShaderLocation::VertexView), (std::vector<std::string>{"oe_lighting_vertex"}));
  // The replacement's source is the one linked.
  bool found = false;
  for (unsigned i = 0; i < composer->getProgram()->getNumShaders(); ++i)
    found |= composer->getProgram()->getShader(i)->getShaderSource() == "void oe_lighting_vertex(inout vec4 v) {}";
  EXPECT_TRUE(found);
  composer->setFunction("moved", "void moved(inout vec4 v) {}", ShaderLocation::VertexView);
  // Same name, other location: the function moves, and the vertex stage no longer lists it.
  composer->setFunction("moved", "void moved(inout vec4 c) {}", ShaderLocation::FragmentLighting);
  EXPECT_EQ(composer->functionOrder(ShaderLocation::VertexView), (std::vector<std::string>{"oe_lighting_vertex"}));
  composer->removeFunction("moved");
  EXPECT_FALSE(composer->hasFunction("moved"));

  // Baseline for the helper: adding it gives one shader more, replacing it keeps that number, and
  // null brings the count back.
  const unsigned shaders = composer->getProgram()->getNumShaders();
  composer->setShader("helper", new osg::Shader(osg::Shader::FRAGMENT, "vec4 helper() { return vec4(0.0); }"));
  EXPECT_EQ(composer->getProgram()->getNumShaders(), shaders + 1);
  composer->setShader("helper", new osg::Shader(osg::Shader::FRAGMENT, "vec4 helper() { return vec4(1.0); }"));
  EXPECT_EQ(composer->getProgram()->getNumShaders(), shaders + 1);
  composer->setShader("helper", nullptr);
  EXPECT_EQ(composer->getProgram()->getNumShaders(), shaders);
}

TEST(ShaderComposer, OneBlendAndOneCoordinateSetALayer) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  ShaderComposer* composer = ShaderComposer::getOrCreate(state.get());
  // Requests and the counts they are clamped to. Going from 6 to 9, and from -1 to 0, leaves the
  // effective count unchanged, so those steps also check that the program stays right when no
  // rebuild happens.
  struct Case {
    int asked, blended;
  } cases[] = {{2, 2}, {6, 6}, {9, 6}, {-1, 0}, {0, 0}};
  for (const Case& c : cases) {
    composer->setImageLayerCount(c.asked);
    EXPECT_EQ(composer->getImageLayerCount(), c.blended);
    const std::string fragment = mainStage(composer, osg::Shader::FRAGMENT);
    const std::string vertex = mainStage(composer, osg::Shader::VERTEX);
    // Runs over all six units to check absence as well as presence: with 2 layers, units 0 and 1
    // must appear in both stages and units 2 to 5 in neither.
    for (int n = 0; n < globe::kMaxBlendedLayers; ++n) {
      const std::string unit = std::to_string(n);
      const bool used = n < c.blended;
      EXPECT_EQ(fragment.find("texture2D(globe_layerTexture" + unit + ", gl_TexCoord[" + unit + "].st), " + unit) !=
                    std::string::npos,
                used)
          << c.asked << " " << n;
      EXPECT_EQ(vertex.find("gl_TexCoord[" + unit + "] = gl_MultiTexCoord" + unit + ";") != std::string::npos, used)
          << c.asked << " " << n;
    }
  }
}

TEST(ShaderComposer, LightingModeSetsTheModeAndTheUniform) {
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  // Both passes use the same state set, so the second one changes a uniform that already exists.
  for (bool on : {true, false}) {
    globe::setLightingMode(state.get(), on);
    EXPECT_EQ(state->getMode(GL_LIGHTING), on ? osg::StateAttribute::ON : osg::StateAttribute::OFF);
    // Starts as the opposite of the expected value, so a get() that wrote nothing would fail the
    // comparison.
    bool value = !on;
    ASSERT_NE(state->getUniform("oe_mode_GL_LIGHTING"), nullptr);
    state->getUniform("oe_mode_GL_LIGHTING")->get(value);
    EXPECT_EQ(value, on);
  }
}

}  // namespace
