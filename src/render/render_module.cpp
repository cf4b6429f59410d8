// The SDL2 drawing and input layer.
