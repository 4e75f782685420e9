#pragma once

#include "platform/sdk/SdkProvider.h"
