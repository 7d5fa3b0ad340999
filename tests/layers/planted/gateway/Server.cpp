// Gives a fixed 8080 and includes nothing from any other folder.
int serverPort() { return 8080; }
