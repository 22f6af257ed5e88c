#include <cstdio>
int main() { std::puts("tezra"); return 0; }
