#pragma once

// Maps value from one range onto another. When the input range is empty (its ends closer
// than FLT_EPSILON) it warns and answers outputMin instead of dividing by zero.
float ofMap(float value, float inputMin, float inputMax, float outputMin, float outputMax,
            bool clamp = false);

float ofClamp(float value, float min, float max);
