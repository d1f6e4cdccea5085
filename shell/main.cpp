// TEMPORARY: the terminal host lands next.
int main() { return 0; }
