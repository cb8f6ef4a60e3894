/*
 * Builds a program from shader files and wraps a drawable, with such a program, in a geode exempt
 * from culling; both come back unreferenced, so the caller should hold them in a ref_ptr.
 */
#include "view/sky_shaders.h"

#include <osgDB/ReadFile>

namespace MRV {

osg::Program* readSkyProgram(const std::vector<std::string>& vertexFiles,
                             const std::vector<std::string>& fragmentFiles) {
  osg::ref_ptr<osg::Program> program = new osg::Program;
  for (const auto& [type, files] : {std::make_pair(osg::Shader::VERTEX, &vertexFiles),
                                    std::make_pair(osg::Shader::FRAGMENT, &fragmentFiles)}) {
    for (const std::string& file : *files) {
      osg::ref_ptr<osg::Shader> shader = osgDB::readRefShaderFile(type, file);
      // Returning here drops the only reference to the program, so a half-built one is deleted.
      if (!shader) return nullptr;
      program->addShader(shader.get());
    }
  }
  return program.release();
}

osg::Geode* makeSkyGeode(const char* name, osg::Drawable* drawable, osg::Program* program) {
  drawable->setUseDisplayList(false);
  // The drawable and the geode each have their own cull test, so both are switched off.
  drawable->setCullingActive(false);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(name);
  geode->addDrawable(drawable);
  geode->setCullingActive(false);
  geode->getOrCreateStateSet()->setAttributeAndModes(program);
  return geode.release();
}

}  // namespace MRV
