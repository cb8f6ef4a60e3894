/*
 * Assembles the terrain program of a state set from named functions and generated main stages.
 * Changes to the functions, helpers or layer count lead to rebuild(), which fills the embedded
 * templates, collects the shaders in a new osg::Program and swaps it for the previous one. The
 * composer is kept in the state set's user data and only observes the state set in return, so the
 * two do not keep each other alive. Without an owner, changes are stored but no program is made.
 */
#include "globe/shader_composer.h"

#include <osg/Notify>
#include <osg/UserDataContainer>

#include <algorithm>

#include "globe/shader_sources.h"

namespace globe {

namespace {
// Key under which get() looks the composer up among the user objects. The constructor sets it as
// the object's name, so both must use the same string.
const char* const kComposerName = "globe::ShaderComposer";
const char* const kDeclarationsMarker = "// @DECLARATIONS@";
const char* const kCallsMarker = "// @CALLS@";
const char* const kLayersMarker = "// @LAYERS@";
const char* const kTexCoordsMarker = "// @TEXCOORDS@";

// Turns a null result into empty text, because building a std::string from a null pointer is
// undefined.
std::string embedded(const char* file) {
  const char* text = shaderSource(file);
  return text ? text : "";
}

osg::Shader::Type stageOf(ShaderLocation location) {
  return location == ShaderLocation::VertexView ? osg::Shader::VERTEX : osg::Shader::FRAGMENT;
}

// Replaces the first occurrence only, and leaves text without the marker as it is.
void replaceMarker(std::string& text, const char* marker, const std::string& with) {
  const auto at = text.find(marker);
  if (at != std::string::npos) text.replace(at, std::char_traits<char>::length(marker), with);
}
}  // namespace

// Does not build a program, since there is no owner yet; getOrCreate() does so after setting one.
// The layer shader is made once here and added to each program built later.
ShaderComposer::ShaderComposer() {
  setName(kComposerName);
  layerShader_ = new osg::Shader(osg::Shader::FRAGMENT, embedded("layers.frag"));
  layerShader_->setName("globe_blendLayer");
  installBuiltIns();
}

// The owner and the program are left out, so a copy belongs to no state set and its rebuild()
// returns early. The shader objects are shared with the source whatever the copy options say.
ShaderComposer::ShaderComposer(const ShaderComposer& other, const osg::CopyOp& copyop)
    : osg::Object(other, copyop),
      functions_(other.functions_),
      helpers_(other.helpers_),
      nextSequence_(other.nextSequence_),
      layerCount_(other.layerCount_),
      layerShader_(other.layerShader_) {}

ShaderComposer* ShaderComposer::get(osg::StateSet* stateSet) {
  if (!stateSet || !stateSet->getUserDataContainer()) return nullptr;
  osg::UserDataContainer* udc = stateSet->getUserDataContainer();
  // For an unknown name the index returned equals the number of user objects, which the range
  // check below turns into null. The cast does the same for an object of another type under this
  // name.
  const unsigned i = udc->getUserObjectIndex(kComposerName);
  return i < udc->getNumUserObjects() ? dynamic_cast<ShaderComposer*>(udc->getUserObject(i)) : nullptr;
}

ShaderComposer* ShaderComposer::getOrCreate(osg::StateSet* stateSet) {
  if (!stateSet) return nullptr;
  if (ShaderComposer* existing = get(stateSet)) return existing;
  osg::ref_ptr<ShaderComposer> composer = new ShaderComposer;
  // The owner has to be set before rebuild(), which otherwise returns without making a program.
  // The user data container takes its own reference, so the raw pointer returned outlives the
  // local one.
  composer->owner_ = stateSet;
  stateSet->getOrCreateUserDataContainer()->addUserObject(composer.get());
  composer->rebuild();
  return composer.get();
}

// Priority 0 puts the lighting ahead of functions injected with the default priority of 1.
void ShaderComposer::installBuiltIns() {
  functions_.push_back({"oe_lighting_vertex", ShaderLocation::VertexView, 0.0f, nextSequence_++,
                        new osg::Shader(osg::Shader::VERTEX, embedded("lighting.vert"))});
  functions_.push_back({"oe_lighting_fragment", ShaderLocation::FragmentLighting, 0.0f, nextSequence_++,
                        new osg::Shader(osg::Shader::FRAGMENT, embedded("lighting.frag"))});
}

void ShaderComposer::setFunction(const std::string& name, const std::string& source, ShaderLocation location,
                                 float priority) {
  if (name.empty()) return;
  // Dropping the old entry whatever its location means a name exists at one location at most. The
  // replacement gets a new sequence number, so it runs after others of equal priority even if the
  // old one ran before them.
  functions_.erase(std::remove_if(functions_.begin(), functions_.end(),
                                  [&](const Function& f) { return f.name == name; }),
                   functions_.end());
  osg::ref_ptr<osg::Shader> shader = new osg::Shader(stageOf(location), source);
  shader->setName(name);
  functions_.push_back({name, location, priority, nextSequence_++, shader});
  rebuild();
}

void ShaderComposer::removeFunction(const std::string& name) {
  const auto before = functions_.size();
  functions_.erase(std::remove_if(functions_.begin(), functions_.end(),
                                  [&](const Function& f) { return f.name == name; }),
                   functions_.end());
  if (functions_.size() != before) rebuild();
}

bool ShaderComposer::hasFunction(const std::string& name) const {
  return std::any_of(functions_.begin(), functions_.end(), [&](const Function& f) { return f.name == name; });
}

// The pointers refer to elements of functions_ and are valid only until that vector changes. Since
// std::sort is not stable, the unique sequence number settles equal priorities: priorities 2, 1, 1
// in injection order run as second, third, first.
std::vector<const ShaderComposer::Function*> ShaderComposer::ordered(ShaderLocation location) const {
  std::vector<const Function*> list;
  for (const Function& f : functions_)
    if (f.location == location) list.push_back(&f);
  std::sort(list.begin(), list.end(), [](const Function* a, const Function* b) {
    return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
  });
  return list;
}

std::vector<std::string> ShaderComposer::functionOrder(ShaderLocation location) const {
  std::vector<std::string> names;
  for (const Function* f : ordered(location)) names.push_back(f->name);
  return names;
}

void ShaderComposer::setShader(const std::string& name, osg::Shader* shader) {
  helpers_.erase(std::remove_if(helpers_.begin(), helpers_.end(), [&](const Helper& h) { return h.name == name; }),
                 helpers_.end());
  if (shader) helpers_.push_back({name, shader});
  rebuild();
}

void ShaderComposer::setImageLayerCount(int count) {
  // A request for 9 becomes 6 and -1 becomes 0. Comparing after the clamp avoids a new program
  // when the effective count stays the same.
  count = std::clamp(count, 0, kMaxBlendedLayers);
  if (count == layerCount_) return;
  layerCount_ = count;
  rebuild();
}

// The prototypes are needed because the functions are defined in other shader objects of the
// program. For layer 1 the blend line reads globe_blendLayer(color, texture2D(globe_layerTexture1,
// gl_TexCoord[1].st), 1), so layer index, sampler name and coordinate set share one number.
std::string ShaderComposer::mainSource(const char* file, ShaderLocation location, const char* argument) const {
  std::string declarations, calls;
  for (const Function* f : ordered(location)) {
    declarations += "void " + f->name + "(inout vec4 " + argument + ");\n";
    calls += f->name + "(" + argument + ");\n    ";
  }
  std::string layers, texCoords;
  for (int n = 0; n < layerCount_; ++n) {
    const std::string unit = std::to_string(n);
    layers += "globe_blendLayer(color, texture2D(globe_layerTexture" + unit + ", gl_TexCoord[" + unit + "].st), " +
              unit + ");\n    ";
    texCoords += "gl_TexCoord[" + unit + "] = gl_MultiTexCoord" + unit + ";\n    ";
  }
  std::string text = embedded(file);
  replaceMarker(text, kDeclarationsMarker, declarations);
  replaceMarker(text, kCallsMarker, calls);
  replaceMarker(text, kLayersMarker, layers);
  replaceMarker(text, kTexCoordsMarker, texCoords);
  return text;
}

void ShaderComposer::rebuild() {
  osg::ref_ptr<osg::StateSet> owner;
  // Holds the state set for the length of the rebuild; fails when none was set or it has been
  // destroyed.
  if (!owner_.lock(owner)) return;
  osg::ref_ptr<osg::Program> program = new osg::Program;
  program->setName("globe terrain program");
  // The two main stages go in first, and the tests find them by that position.
  program->addShader(new osg::Shader(osg::Shader::VERTEX,
                                     mainSource("main.vert", ShaderLocation::VertexView, "vertexView")));
  program->addShader(new osg::Shader(osg::Shader::FRAGMENT,
                                     mainSource("main.frag", ShaderLocation::FragmentLighting, "color")));
  program->addShader(layerShader_.get());
  for (const Function& f : functions_) program->addShader(f.shader.get());
  for (const Helper& h : helpers_) program->addShader(h.shader.get());
  if (program_) owner->removeAttribute(program_.get());
  program_ = program;
  owner->setAttributeAndModes(program_.get(), osg::StateAttribute::ON);
}

// The uniform is made on the first call and reused later, so switching on and then off leaves one
// uniform holding false.
void setLightingMode(osg::StateSet* stateSet, bool on) {
  if (!stateSet) return;
  stateSet->setMode(GL_LIGHTING, on ? osg::StateAttribute::ON : osg::StateAttribute::OFF);
  osg::Uniform* uniform = stateSet->getOrCreateUniform("oe_mode_GL_LIGHTING", osg::Uniform::BOOL);
  uniform->set(on);
}

}  // namespace globe
