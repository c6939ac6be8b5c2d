/*
 * Keeps a process-wide library of materials by name and converts material pointers to and from
 * JSON. Reading null gives no material, a string or an object with only a name refers to the
 * library, and a fuller object defines a material. Named definitions land in the library, so they
 * reach every holder of that material.
 */
#include "host/render/Material.h"

#include "host/render/MaterialField.h"
#include "host/render/TextureFile.h"

#include <map>

namespace ly {

std::shared_ptr<Material> Material::shared(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Material>> library;
  // The first request for a name inserts a null entry, which is then filled. The library's own
  // pointer keeps the material alive when its users let go.
  auto& m = library[name];
  if (!m) m = std::make_shared<Material>(name);
  return m;
}

std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>(*this);
  // The copy is not entered in the library, so changing it leaves the shared material alone.
  copy->name_ = name_ + " (Instance)";
  return copy;
}

Json FieldTraits<MaterialPtr>::write(const MaterialPtr& m) {
  if (!m) return nullptr;
  Json keywords = Json::array();
  for (auto& k : m->keywords()) keywords.push_back(k);
  return Json{{"name", m->name()},
              {"color", FieldTraits<Color>::write(m->color)},
              {"emissionColor", FieldTraits<Color>::write(m->emissionColor)},
              {"smoothness", m->smoothness},
              {"texture", m->texture},
              {"textureScale", m->textureScale},
              {"keywords", keywords}};
}

void FieldTraits<MaterialPtr>::read(MaterialPtr& m, const Json& j, LoadContext& ctx) {
  if (j.is_null()) {
    m = nullptr;
    return;
  }
  if (j.is_string()) {
    m = Material::shared(j.get<std::string>());
    return;
  }
  if (!j.is_object()) ctx.fail(name, j);
  std::string base = ctx.pointer;
  // Moves ctx.pointer to the key being read, so a failure names that property; it stays put when
  // the key is absent.
  auto at = [&](const char* key) -> const Json* {
    if (!j.contains(key)) return nullptr;
    ctx.pointer = base + "/" + key;
    return &j[key];
  };
  std::string sharedName;
  if (const Json* n = at("name")) {
    if (!n->is_string()) ctx.fail("a string", *n);
    sharedName = n->get<std::string>();
  }
  // A lone name is a reference. Read as a definition, it would reset the shared material to
  // defaults.
  if (!sharedName.empty() && j.size() == 1) {
    ctx.pointer = base;
    m = Material::shared(sharedName);
    return;
  }
  // Read whole before anything changes, so a wrong value leaves the shared material as it was.
  Material defined(sharedName);
  if (const Json* c = at("color")) FieldTraits<Color>::read(defined.color, *c, ctx);
  if (const Json* c = at("emissionColor")) FieldTraits<Color>::read(defined.emissionColor, *c, ctx);
  if (const Json* s = at("smoothness")) FieldTraits<float>::read(defined.smoothness, *s, ctx);
  if (const Json* t = at("texture")) {
    FieldTraits<std::string>::read(defined.texture, *t, ctx);
    std::string problem;
    if (!defined.texture.empty() && !surfaceTexture(defined.texture, &problem)) ctx.assetProblem(problem);
  }
  if (const Json* s = at("textureScale")) {
    FieldTraits<float>::read(defined.textureScale, *s, ctx);
    // Written as a negation so that NaN is refused along with zero and negatives.
    if (!(defined.textureScale > 0.f)) ctx.fail("a length above 0 metres", *s);
  }
  if (const Json* k = at("keywords")) {
    if (!k->is_array()) ctx.fail("an array of keyword strings", *k);
    for (auto& e : *k)
      if (!e.is_string()) ctx.fail("an array of keyword strings", *k);
    for (auto& e : *k) defined.enableKeyword(e.get<std::string>());
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    static const std::set<std::string> known{"name", "color", "emissionColor", "smoothness", "texture", "textureScale", "keywords"};
    // A misspelt key such as "colour" stops the load instead of being ignored.
    if (!known.count(it.key())) throw ContentError(base + "/" + it.key(), "unknown material property \"" + it.key() + "\"");
  }
  MaterialPtr made;
  if (sharedName.empty()) {
    made = std::make_shared<Material>(defined);
  } else {
    // Assigned through the pointer, so objects already holding this material see the new values.
    // Properties left out of the JSON return to their defaults rather than keeping earlier ones.
    made = Material::shared(sharedName);
    *made = defined;
  }
  ctx.pointer = base;
  m = made;
}

}  // namespace ly
