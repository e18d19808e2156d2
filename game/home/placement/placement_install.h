// The placement room's part of the composition: the template kinds of the home scenes and models and the
// grid materials' asset kind.
//   planeconfig     a placement plane: type=1|2|4, x=, z= (cells, 1 to 200), blocked=x,z;x,z (authored
//                   cells); it gets a box collider on the layer "HomePlane" over its cells
//   indoorconfig    an interior's planes: planes=a|b (names of nodes under it)
//   furnitureconfig a model's footprint: x=, z=, vertical, top=, close= (nodes under it), dist=
//   houseconfig     the same, with door= and name= (the owner's name text)
//   a ".mat" asset  a material: lines "shader=Name" and "color=r,g,b,a"
#pragma once

namespace game {

void RegisterPlacementKinds();

}  // namespace game
