// The program's entry point; the application object takes over from here.
int main() { return 0; }
