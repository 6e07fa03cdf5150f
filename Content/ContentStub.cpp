// The game content registers its scenes and templates here until the game scenes land.
