// TEMPORARY until the registration form lands.
#include "shell/registration.h"
void RunRegistration() {}
