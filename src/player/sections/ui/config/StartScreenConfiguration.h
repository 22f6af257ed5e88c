#pragma once
// A section of the master configuration (key "StartScreenConfiguration"), declared by its feature.

#include "ui/popups/StartScreenConfiguration.h"
