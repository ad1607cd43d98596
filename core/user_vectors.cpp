/*
 * Defines the one shared instance; all its vectors start out empty.
 */
#include "core/user_vectors.h"

UserVectors g_userVectors;
