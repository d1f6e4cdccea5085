#pragma once
// TEMPORARY until the registration form lands.
void RunRegistration();
