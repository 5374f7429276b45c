// The editor's entry point: hands the window host the application delegate to run.
int main() { return 0; }
