#pragma once

#include <string>

// A picture of the design data, held by its name; the empty name stands for no picture.
using SpriteName = std::string;
