// DemoScene: one pot and one quick plant, for the start command until the garden's own
// scene is playable: a button plants, another waters, a label tells how the plant grows.
#pragma once

namespace greenrow {

class Scene;

void buildDemoScene(Scene& scene);

} // namespace greenrow
