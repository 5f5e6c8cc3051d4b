! 10**4 OPEN (STATUS='SCRATCH') / CLOSE cycles.
program scratch_cycles
  integer :: i
  do i = 1, 10000
    open (10, status='SCRATCH')
    close (10)
  end do
end program
