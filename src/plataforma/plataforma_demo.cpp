// Does nothing: main returns at once and the process exits with status zero.
int main(){}
