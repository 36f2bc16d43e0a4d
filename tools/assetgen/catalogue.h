// Writes the catalogue description that ties every train to its four pictures.
#pragma once

#include <string>
#include <vector>

#include "trains.h"

namespace assetgen {

// Picture id of element e of train t in category c, relative to the pictures folder.
std::string trainPictureId(int c, int t, int e);
// The same car facing right (the passing trains): its picture id with "_r" appended.
std::string rightFacingPictureId(int c, int t, int e);

// JSON text of the catalogue: categories, their trains and the pictures of each train.
std::string catalogueJson(const std::vector<Category>& categories);

}  // namespace assetgen
