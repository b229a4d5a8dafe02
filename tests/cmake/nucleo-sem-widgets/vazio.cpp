// The libraries of this project need one source each.
