#pragma once
// The factories of placed objects. Each constructs the object and builds its
// nodes; when that fails the half-built object is deleted and null returned.
#include "scene/image_object.h"
#include "scene/object3d.h"
#include "scene/text_object.h"

#include <cstdint>
#include <string>

// The model file the next Object3D factory call loads; written by the callers.
extern std::u16string objectFilePath;

MRV::Text* createText(MRV::SceneHost* sceneManager);
MRV::Image* createImage(MRV::SceneHost* sceneManager, const std::u16string& path);
// A null scene manager makes a screen-fixed model. The model's textures come
// from textureFolder, or from the current folder when it is empty.
MRV::Object3D* createObject3D(MRV::SceneHost* sceneManager, const std::string& textureFolder = std::string());
// The same in the program's scene (the scene object host).
MRV::Object3D* createObject3DInScene(const std::string& textureFolder = std::string());
// The model with every polygon of the source colour (within one step a
// component) given the target colour.
MRV::Object3D* createRecoloredObject3D(MRV::SceneHost* sceneManager, std::int16_t sourceR, std::int16_t sourceG,
                                       std::int16_t sourceB, std::int16_t targetR, std::int16_t targetG,
                                       std::int16_t targetB, const std::string& textureFolder = std::string());
