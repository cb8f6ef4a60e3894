#pragma once
// Composes the terrain's shader program from named functions. The program's
// main stages (data/globe/main.vert, main.frag) call, in order of priority
// and then of injection:
//   - at VertexView, every `void f(inout vec4 vertexView)`: the vertex in
//     view coordinates, before it is projected;
//   - at FragmentLighting, every `void f(inout vec4 color)`: the fragment
//     colour, which starts as the image layers blended in map order (white
//     with no layer; the terrain sets how many layers it draws).
// Built in are "oe_lighting_vertex" (priority 0, vertex stage) and
// "oe_lighting_fragment" (priority 0, fragment stage): the ambient and
// diffuse terms of light 0 while the bool uniform "oe_mode_GL_LIGHTING" is
// true, passed on as the varying vec4 "oe_lighting_adjustment" and
// multiplied into the colour. A function injected under a built-in's name
// replaces it.
//
// A composer lives on one state set (get / getOrCreate) and sets its program
// there whenever its functions change. Main thread only.
#include <osg/Object>
#include <osg/Program>
#include <osg/Shader>
#include <osg/StateSet>
#include <osg/observer_ptr>
#include <osg/ref_ptr>

#include <string>
#include <vector>

namespace globe {

// Image layers the terrain program can blend (texture units 0 to 5).
constexpr int kMaxBlendedLayers = 6;

enum class ShaderLocation {
  VertexView = 1,
  FragmentLighting = 4,
};

class ShaderComposer : public osg::Object {
 public:
  ShaderComposer();
  ShaderComposer(const ShaderComposer& other, const osg::CopyOp& copyop = osg::CopyOp::SHALLOW_COPY);
  META_Object(globe, ShaderComposer)

  // The composer of a state set, or null.
  static ShaderComposer* get(osg::StateSet* stateSet);
  // The composer of a state set, made (with the built-ins) when there is none.
  static ShaderComposer* getOrCreate(osg::StateSet* stateSet);

  // Injects (or replaces) function `name`, defined in `source`.
  void setFunction(const std::string& name, const std::string& source, ShaderLocation location,
                   float priority = 1.0f);
  void removeFunction(const std::string& name);
  bool hasFunction(const std::string& name) const;
  // Names of the functions a location calls, in calling order.
  std::vector<std::string> functionOrder(ShaderLocation location) const;

  // Links a helper shader that functions call (not called by the main
  // stages). Replaces one of the same name; null removes it.
  void setShader(const std::string& name, osg::Shader* shader);

  // Layers blended into the base colour: units 0 to count - 1 (the terrain
  // sets it when it builds its tiles).
  void setImageLayerCount(int count);
  int getImageLayerCount() const { return layerCount_; }

  // The current program (rebuilt on every change).
  osg::Program* getProgram() const { return program_.get(); }

 protected:
  ~ShaderComposer() override = default;

 private:
  struct Function {
    std::string name;
    ShaderLocation location;
    float priority;
    unsigned sequence;
    osg::ref_ptr<osg::Shader> shader;
  };
  struct Helper {
    std::string name;
    osg::ref_ptr<osg::Shader> shader;
  };

  void installBuiltIns();
  void rebuild();
  std::vector<const Function*> ordered(ShaderLocation location) const;
  std::string mainSource(const char* file, ShaderLocation location, const char* argument) const;

  std::vector<Function> functions_;
  std::vector<Helper> helpers_;
  unsigned nextSequence_ = 0;
  int layerCount_ = 0;
  osg::observer_ptr<osg::StateSet> owner_;
  osg::ref_ptr<osg::Program> program_;
  osg::ref_ptr<osg::Shader> layerShader_;
};

// Switches GL lighting of a state set together with the terrain program's
// "oe_mode_GL_LIGHTING" uniform, which shaders cannot read from the mode.
void setLightingMode(osg::StateSet* stateSet, bool on);

}  // namespace globe
