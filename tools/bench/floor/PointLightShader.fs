#version 330 core
// Floor shader set for the benchmark: fixed-function depth only.
void main() {}
