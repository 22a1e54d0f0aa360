// A hidden 3.3 core window shared by every test of a suite, made before the first test runs.
#pragma once

struct GLFWwindow;

GLFWwindow* testWindow();
