#include "shell/dates.h"

#include <gtest/gtest.h>
